#pragma once
// SettingCloudSave: the settings' cloud save of the profile to the games service. The player signs
// in first when needed; the saved game is read, and when it holds a snapshot the player confirms
// the save after seeing that snapshot's stage and carats; then the profile is written and the
// outcome shown. The loading overlay covers every wait and always closes.
//
//   what happens                                           the player sees
//   no network                                             "networkfail"
//   sign-in refused, failed, or no answer in 30 s          "networkfail"
//   the read failed, or no answer in 30 s                  "networkfail" (a later answer changes nothing)
//   the cloud holds nothing (or nothing readable)          the save at once, then its outcome
//   the cloud holds a snapshot                             the question with its stage and carats;
//                                                          OK saves, any other answer saves nothing
//   the save was written within 30 s                       "gsave_complete"
//   the save failed, never reached the service, or 30 s    "networkfail"
//
// It sits on the settings panel's object and waits in real time, so the lobby's time scale does
// not stretch its limits.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "services/games/GamesService.h"

class LoadingPanel;
class GamePopupPanel;
class GamePopupCloudPanel;

class SettingCloudSave : public engine::Component {
public:
    // How long each answer of the games service is waited for.
    static constexpr float kWaitSeconds = 30.0f;
    // Message popup codes of the outcome.
    static constexpr int kSavedPopup = 6;
    static constexpr int kFailedPopup = 9;

    // The cloud-save button. Ignored while a save of this flow is still running.
    void SaveData();
    void GoogleLoginCallBack(games::SignInStatus status);
    bool IsRunning() const { return m_issavecloud || googlesendload || googlesendsave_checkstart; }

    bool m_issavecloud = false;               // a save waits for the sign-in
    bool googlesendload = false;              // the read before the save runs
    bool googlesendsave_checkstart = false;   // from the start of a save until its outcome is shown
    float m_loadcloudtime = 0.0f;             // seconds waited for the current answer

    engine::Ref<LoadingPanel> LoadingObj;
    engine::Ref<GamePopupPanel> m_PopupPanel_inner;
    engine::Ref<GamePopupCloudPanel> m_PopupPanel_SaveQuestion;

private:
    engine::Routine WaitForSignIn();
    engine::Routine Process_LoadCloud_Save();
    engine::Routine CheckCloudSaveEnd(int savesBefore);
    void StartLoadBeforeSave();
    // After the saved game was read: the profile goes to it, and its outcome is checked.
    void SaveProfile();
    void AnswerQuestion(int answer);
    void ShowOutcome(int code);
    void OpenLoading();
    void CloseLoading();

    int signInAttempt = 0;  // a sign-in answer or limit of an earlier press is ignored
};
