/*
 * Saves the profile to the cloud in steps: sign in if needed, read the saved game, ask the player
 * when there is one, then write and show the outcome. The waits for an answer are routines that
 * give up after kWaitSeconds. m_issavecloud is up while a sign-in is awaited, and
 * googlesendsave_checkstart from the read until the save is settled or dropped, so a path that
 * stops early has to lower its flag.
 */
#include "ui/settings/SettingCloudSave.h"

#include <optional>
#include <string>

#include "core/profile/Account.h"
#include "core/profile/CloudSnapshotGuard.h"
#include "core/profile/SaveDataUtility.h"
#include "core/profile/SaveData_Cloud.h"
#include "platform/device/DeviceFacilities.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "services/games/GooglePlayMgr.h"
#include "ui/framework/PanelUtility.h"
#include "ui/popups/GamePopupCloudPanel.h"
#include "ui/popups/GamePopupPanel.h"
#include "ui/popups/LoadingPanel.h"
#include "ui/popups/PopupSound.h"

namespace {

using games::SignInStatus;

// The pause between the read's answer and acting on it, as the read's own last step settles.
constexpr float kSettleSeconds = 0.05f;

}  // namespace

void SettingCloudSave::SaveData() {
    if (IsRunning()) return;
    if (!device::Current().IsInternetReachable()) {
        logging::Info("SettingCloudSave > no network; nothing is saved");
        ShowOutcome(kFailedPopup);
        return;
    }
    OpenLoading();
    m_issavecloud = true;
    popup_sound::Confirmed();
    GooglePlayMgr* games = GooglePlayMgr::Instance();
    if (games->isAuthenticated()) {
        m_issavecloud = false;
        StartLoadBeforeSave();
        return;
    }
    // Numbers this sign-in so that its answer can be told from another attempt's. If attempt 1
    // times out, WaitForSignIn raises the counter to 2 and a late answer carrying 1 is dropped;
    // the next sign-in then runs as 3.
    const int attempt = ++signInAttempt;
    engine::Ref<SettingCloudSave> self = this;
    games->googleLogin([self, attempt](SignInStatus status) {
        SettingCloudSave* flow = self.Get();
        if (flow != nullptr && attempt == flow->signInAttempt) flow->GoogleLoginCallBack(status);
    });
    StartRoutine(WaitForSignIn());
}

// Stores the sign-in result in the profile in either case, but goes on only while a save is
// waiting for it. Clearing m_issavecloud also ends the loop in WaitForSignIn.
void SettingCloudSave::GoogleLoginCallBack(SignInStatus status) {
    Account* account = Account::Instance();
    const bool signedIn = status == SignInStatus::Success;
    account->m_lastgooglelogin = signedIn;
    SaveDataUtility::Save(*account);
    logging::Info("SettingCloudSave > sign-in: {0}", games::ToText(status));
    if (!m_issavecloud) return;
    m_issavecloud = false;
    if (signedIn) {
        StartLoadBeforeSave();
    } else {
        ShowOutcome(kFailedPopup);
    }
}

engine::Routine SettingCloudSave::WaitForSignIn() {
    const int attempt = signInAttempt;
    float waited = 0.0f;
    // If the answer came inside googleLogin, the flag is already down and the loop is skipped.
    while (m_issavecloud && attempt == signInAttempt) {
        co_await engine::Wait::NextFrame();
        waited += engine::Time::RealDeltaTime();
        if (waited > kWaitSeconds && m_issavecloud && attempt == signInAttempt) {
            logging::Warning("SettingCloudSave > the sign-in gave no answer in {0} s", kWaitSeconds);
            ++signInAttempt;  // its answer, should it still come, changes nothing
            m_issavecloud = false;
            ShowOutcome(kFailedPopup);
        }
    }
}

void SettingCloudSave::StartLoadBeforeSave() {
    googlesendsave_checkstart = true;
    googlesendload = true;
    StartRoutine(Process_LoadCloud_Save());
}

engine::Routine SettingCloudSave::Process_LoadCloud_Save() {
    GooglePlayMgr* games = GooglePlayMgr::Instance();
    games->LoadFromCloud();
    m_loadcloudtime = 0.0f;
    while (games->isProcessing) {
        co_await engine::Wait::NextFrame();
        m_loadcloudtime += engine::Time::RealDeltaTime();
        if (m_loadcloudtime > kWaitSeconds) {
            // The routine ends here: an answer that still comes shows nothing more.
            logging::Warning("SettingCloudSave > the saved game gave no answer in {0} s", kWaitSeconds);
            googlesendload = false;
            googlesendsave_checkstart = false;
            ShowOutcome(kFailedPopup);
            co_return;
        }
    }
    co_await engine::Wait::RealSeconds(kSettleSeconds);
    googlesendload = false;
    // isProcessing is read again because another request may have started during the pause;
    // loadedData is used only after a read that ended well.
    if (games->isProcessing || !games->isProcessing_success) {
        googlesendsave_checkstart = false;
        ShowOutcome(kFailedPopup);
        co_return;
    }
    // Empty data, or data that FromJson makes nothing of, counts as no snapshot: there is nothing
    // to ask about, so the save goes ahead at once.
    const std::optional<SaveData_Cloud> snapshot =
        games->loadedData.empty() ? std::nullopt : SaveData_Cloud::FromJson(games->loadedData);
    if (!snapshot) {
        SaveProfile();
        co_return;
    }
    // The loading panel makes way for the question and comes back in AnswerQuestion if the save
    // goes on. googlesendsave_checkstart stays up meanwhile.
    CloseLoading();
    if (!m_PopupPanel_SaveQuestion) {
        m_PopupPanel_SaveQuestion = PanelUtility::CreatePanel<GamePopupCloudPanel>(std::string(GamePopupCloudPanel::kTemplate));
    }
    GamePopupCloudPanel* question = m_PopupPanel_SaveQuestion.Get();
    if (question == nullptr) {
        googlesendsave_checkstart = false;
        co_return;
    }
    // The snapshot's level is passed one higher: 41 goes to the popup as 42.
    question->Open(GamePopupCloudPanel::kSaveValue, snapshot->level + 1, snapshot->qelvoCounts);
    engine::Ref<SettingCloudSave> self = this;
    question->SetCallback([self](MessageResult answer) {
        if (SettingCloudSave* flow = self.Get()) flow->AnswerQuestion(static_cast<int>(answer));
    });
}

// Only Ok leads to a write; any other answer ends the run and leaves the cloud as it is.
void SettingCloudSave::AnswerQuestion(int answer) {
    if (answer != static_cast<int>(MessageResult::Ok)) {
        logging::Info("SettingCloudSave > the player kept the cloud's snapshot; nothing is saved");
        googlesendsave_checkstart = false;
        return;
    }
    OpenLoading();
    SaveProfile();
}

void SettingCloudSave::SaveProfile() {
    // The player has now seen what the saved game holds: this device may write over it again.
    CloudSnapshotGuard::MarkVerified();
    googlesendsave_checkstart = true;
    // Has to be read before SaveGoogleData: CheckCloudSaveEnd compares the count to learn whether
    // that call started a save.
    const int savesBefore = GooglePlayMgr::Instance()->SavesStarted();
    Account::Instance()->SaveGoogleData();
    StartRoutine(CheckCloudSaveEnd(savesBefore));
}

engine::Routine SettingCloudSave::CheckCloudSaveEnd(int savesBefore) {
    GooglePlayMgr* games = GooglePlayMgr::Instance();
    m_loadcloudtime = 0.0f;
    while (googlesendsave_checkstart) {
        const bool busy = games->isProcessing;
        if (busy && m_loadcloudtime <= kWaitSeconds) {
            co_await engine::Wait::NextFrame();
            m_loadcloudtime += engine::Time::RealDeltaTime();
            continue;
        }
        // isSave_success may still hold an earlier save's result, so the count must have moved as
        // well: with 3 before and 3 now nothing was started, and the run fails whatever that flag
        // says.
        const bool reached = games->SavesStarted() != savesBefore;
        const bool written = !busy && reached && games->isSave_success;
        if (!written) {
            logging::Warning("SettingCloudSave > the cloud save {0}",
                             busy ? "gave no answer in 30 s"
                                  : (reached ? "was not written" : "did not reach the games service"));
        }
        // Ends the loop, so the outcome is shown once.
        googlesendsave_checkstart = false;
        ShowOutcome(written ? kSavedPopup : kFailedPopup);
    }
    CloseLoading();
}

void SettingCloudSave::ShowOutcome(int code) {
    CloseLoading();
    if (!m_PopupPanel_inner) m_PopupPanel_inner = PanelUtility::CreatePanel<GamePopupPanel>(std::string(GamePopupPanel::kTemplate));
    GamePopupPanel* popup = m_PopupPanel_inner.Get();
    if (popup == nullptr) return;
    popup->Open(code);
    popup->SetCallback([](MessageResult) {});
}

void SettingCloudSave::OpenLoading() {
    if (!LoadingObj) {
        LoadingObj = PanelUtility::CreatePanel<LoadingPanel>(std::string(LoadingPanel::kTemplate));
    } else if (LoadingPanel* loading = LoadingObj.Get()) {
        loading->Open();
    }
}

void SettingCloudSave::CloseLoading() {
    if (LoadingPanel* loading = LoadingObj.Get()) loading->Close();
}
