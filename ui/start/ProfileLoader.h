#pragma once
// ProfileLoader: the start scene's data loader. Fills the profile once per run from the first source
// that has something: the device record "SaveData"; failing that (or when it is damaged) the cloud
// snapshot of the games service, which then also becomes the device record; failing that, the
// first-run values. It raises Account::isLoadDelay when the profile is ready, in every case: each
// wait has an end. A cloud read that failed, timed out or was refused marks the cloud unverified,
// and nothing is written to the cloud until a later read succeeded.

#include "core/time/DateTime.h"
#include "platform/engine/Routine.h"

class LoadingPanel;
struct SaveData_Cloud;

class ProfileLoader {
public:
    // The data loader, started by the start scene once the logo holds.
    engine::Routine LoadData();
    // Closes the loading overlay if the cloud path opened one (the start scene's service loader).
    void CloseOverlay();

    // The first-run values, then isLoadDelay and the reminders scheduled anew.
    void CreateDefaultData();
    // A snapshot copied into the profile (nothing for none).
    void ResetData(const SaveData_Cloud* snapshot);

    bool m_isloadcloud = false;
    bool googlesendload = false;
    float m_loadcloudtime = 0.0f;
    LoadingPanel* LoadingObj = nullptr;
};
