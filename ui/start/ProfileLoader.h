#pragma once
// ProfileLoader: the start scene's data loader. Fills the profile once per run from the first source
// that has something: the device record "SaveData"; failing that (or when it is damaged) the cloud
// snapshot of the games service, which then also becomes the device record; failing that, the
// first-run values. It raises Account::isLoadDelay when the profile is ready, in every case: each
// wait has an end. A cloud read that failed, timed out or was refused marks the cloud unverified,
// and nothing is written to the cloud until a later read succeeded.
//
// While the cloud is unverified, a signed-in start reads the saved game even though the device has
// a record: an empty saved game clears the mark; a snapshot is weighed against the record, and the
// one with more progress (cleared stage, then all stars; a tie keeps the record) is played while the
// other is kept aside (SaveDataUtility::ReplacedRecordKey, ReplacedSnapshotKey).

#include <memory>
#include <optional>
#include <string_view>

#include "core/profile/SaveData.h"
#include "core/time/DateTime.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "services/games/GamesService.h"

class Account;
class LoadingPanel;
struct SaveData_Cloud;

class ProfileLoader {
public:
    // The longest the loader waits for each answer of the games service (the silent sign-in, the
    // sign-in the player is asked for, the read) and for its busy state to end after the read.
    static constexpr float kAnswerLimitSeconds = 30.0f;
    static constexpr float kBusyLimitSeconds = 30.0f;
    // The pause after the read before its outcome is taken.
    static constexpr float kSettleSeconds = 0.05f;

    ProfileLoader() = default;
    ProfileLoader(const ProfileLoader&) = delete;
    ProfileLoader& operator=(const ProfileLoader&) = delete;

    // The data loader, started by the start scene once the logo holds.
    engine::Routine LoadData();
    // Closes the loading overlay if the cloud path opened one (the start scene's service loader).
    void CloseOverlay();

private:
    // The cloud path: no internet, or a sign-in refused, ends without a snapshot.
    engine::Routine CloudLoadData();
    void GoogleLoginCallBack(games::SignInStatus signInStatus);
    // Reads the saved game and plays its snapshot, or ends without one.
    engine::Routine Process_LoadCloud();
    // The first-run values, then isLoadDelay and the reminders scheduled anew.
    void CreateDefaultData();
    // A snapshot copied into the profile (nothing for none), and the reminders scheduled anew.
    void ResetData(const SaveData_Cloud* snapshot);

    // The ends of the cloud path. Without a snapshot the held record is played, else the
    // first-run values; unverified also marks the cloud so.
    void EndWithoutSnapshot();
    void EndUnverified(std::string_view reason);
    void EndWithSnapshot(const SaveData_Cloud& snapshot, std::string_view text);
    // A record and a snapshot: the one with more progress is played, the other kept aside.
    void Reconcile(const SaveData& record, const SaveData_Cloud& snapshot, std::string_view text);
    void PlayRecord(const SaveData& record);
    void OpenOverlay();

    static Account& Profile();
    static bool SignedIn();

    bool m_isloadcloud = false;
    bool googlesendload = false;
    float m_loadcloudtime = 0.0f;
    engine::Ref<LoadingPanel> LoadingObj;

    // The device record, while the cloud is read only to check it against the record.
    std::optional<SaveData> heldRecord;
    // The sign-in the player was asked for, while its answer is awaited.
    bool awaitingSignIn = false;
    // Lets a sign-in answer that comes after this loader is gone find nothing to call.
    std::shared_ptr<ProfileLoader*> self = std::make_shared<ProfileLoader*>(this);
};
