// The settings' cloud save, case by case, against the scripted games service and the desktop one:
// what the player is shown, whether the profile reached the saved game, and that the loading
// overlay never stays up, also when the service does not answer in time or answers too late.

#include <filesystem>
#include <memory>

#include "core/profile/SaveData_Cloud.h"
#include "services/games/desktop/DesktopGamesService.h"
#include "tests/support/TempPath.h"
#include "tests/ui/settings/SettingFixture.h"
#include "ui/popups/GamePopupCloudPanel.h"
#include "ui/popups/LoadingPanel.h"

namespace {

using games::RequestStatus;
using games::SignInStatus;

const std::string kCloudButton = "Group_Content/Sprite_Background/Button_Cloud";

// The level is the last stage cleared, while the question shows the one after it: a snapshot of
// level 12 reads "Stage: 13" there. The carats are shown unchanged.
std::string SnapshotText(int level, int carats) {
    SaveData_Cloud snapshot;
    snapshot.level = level;
    snapshot.qelvoCounts = carats;
    return snapshot.ToJson();
}

games::Bytes BytesOf(const std::string& text) { return games::Bytes(text.begin(), text.end()); }

class CloudSaveTest : public SettingTest {
protected:
    SettingCloudSave& Flow() { return *panel->CloudSaveFlow(); }
    bool OverlayUp() const { return account->m_isloadpanelon; }
    // The flow may still hold a question that was answered earlier, so a closed popup counts as
    // none; otherwise a later case could take the old question for a new one.
    GamePopupCloudPanel* OpenQuestion() {
        GamePopupCloudPanel* question = Flow().m_PopupPanel_SaveQuestion.Get();
        return question != nullptr && question->IsOpened() ? question : nullptr;
    }
    // Taps the cloud-save button with nothing over the settings.
    void PressSave() {
        // The message of an earlier save lies over the settings and could take the tap, so it is
        // closed first. The ASSERT below ends only this helper, not the calling test.
        if (GamePopupPanel* shown = Flow().m_PopupPanel_inner.Get()) shown->Close();
        ASSERT_TRUE(Tap(kCloudButton));
    }

    // Initialised after the SettingTest constructor has run, so the scene, the templates and the
    // services are in place before the panel is created.
    GameSettingPanel* panel = OpenPanel();
};

// The cases share one panel, one flow and one service, so each sets every answer anew, and the
// checks at its end also show that nothing is left running for the next.
TEST_F(CloudSaveTest, EachWayASaveCanGoShowsItsOutcomeAndClosesTheOverlay) {
    struct Case {
        const char* name;
        bool online;
        bool signedIn;
        SignInStatus signIn;
        RequestStatus open;
        RequestStatus read;
        bool cloudHoldsSnapshot;
        RequestStatus commit;
        MessageResult answer;  // to the question, when it is asked
        bool expectedQuestion;
        const char* expectedMessage;
        // Counts requests, not successes: the case whose commit fails still expects 1.
        int expectedCommits;
    };
    const RequestStatus ok = RequestStatus::Success;
    const RequestStatus failed = RequestStatus::Failed;
    const Case cases[] = {
        {"no network", false, true, SignInStatus::Success, ok, ok, false, ok, MessageResult::Ok, false, "networkfail", 0},
        {"sign-in refused", true, false, SignInStatus::Canceled, ok, ok, false, ok, MessageResult::Ok, false,
         "networkfail", 0},
        {"the saved game does not open", true, true, SignInStatus::Success, failed, ok, false, ok, MessageResult::Ok,
         false, "networkfail", 0},
        {"the read fails", true, true, SignInStatus::Success, ok, failed, false, ok, MessageResult::Ok, false,
         "networkfail", 0},
        {"empty cloud, saved", true, true, SignInStatus::Success, ok, ok, false, ok, MessageResult::Ok, false,
         "gsave_complete", 1},
        {"signed in on the way, saved", true, false, SignInStatus::Success, ok, ok, false, ok, MessageResult::Ok, false,
         "gsave_complete", 1},
        {"empty cloud, the commit fails", true, true, SignInStatus::Success, ok, ok, false, failed, MessageResult::Ok,
         false, "networkfail", 1},
        {"a snapshot, the player says OK", true, true, SignInStatus::Success, ok, ok, true, ok, MessageResult::Ok, true,
         "gsave_complete", 1},
        {"a snapshot, the player says no", true, true, SignInStatus::Success, ok, ok, true, ok, MessageResult::Cancel,
         true, "", 0},
        {"a snapshot, the back key", true, true, SignInStatus::Success, ok, ok, true, ok, MessageResult::Yes, true, "",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device.online = c.online;
        service.signedIn = c.signedIn;
        service.interactiveSignInAnswer = c.signIn;
        service.openAnswer = c.open;
        service.readAnswer = c.read;
        service.commitAnswer = c.commit;
        // Without a snapshot the read brings zero bytes, which the flow takes for an empty cloud
        // and saves to without asking.
        service.savedBytes = c.cloudHoldsSnapshot ? BytesOf(SnapshotText(12, 345)) : games::Bytes{};
        // The count grows over the whole test, so each case is measured by the difference.
        const int commitsBefore = service.CommitCount();

        PressSave();
        ui::StepSeconds(1.0f);
        GamePopupCloudPanel* question = OpenQuestion();
        EXPECT_EQ(question != nullptr, c.expectedQuestion);
        if (question != nullptr) {
            EXPECT_FALSE(OverlayUp());
            EXPECT_EQ(question->bodytext_text->Text(), "Stage: 13\n" + std::string("Carat: 345"));
            // Only Ok writes over the cloud. Cancel, and the Yes that the back key gives, both end
            // the flow with no commit and no message.
            question->CloseWith(c.answer);
            ui::StepSeconds(1.0f);
        }

        // ShownMessage gives "" when no message is open, so the empty expectation in the declined
        // cases means that the player is told nothing.
        EXPECT_EQ(ShownMessage(Flow().m_PopupPanel_inner), c.expectedMessage);
        EXPECT_EQ(service.CommitCount() - commitsBefore, c.expectedCommits);
        EXPECT_FALSE(OverlayUp());
        EXPECT_FALSE(Flow().IsRunning());
    }
}

TEST_F(CloudSaveTest, AReadUnansweredFor30SecondsFailsAndItsLateAnswerChangesNothing) {
    service.signedIn = true;
    service.savedBytes = BytesOf(SnapshotText(12, 345));
    service.holdReads = true;
    PressSave();
    // Half a second short of the limit, so the overlay is still up and no message is out. The loop
    // further down steps single frames, at most 120, to stop on the very first one that shows the
    // message.
    ui::StepSeconds(29.5f);
    EXPECT_TRUE(OverlayUp());
    EXPECT_EQ(ShownMessage(Flow().m_PopupPanel_inner), "");

    // The answer comes in the very frame the player is told the read failed.
    for (int frame = 0; frame < 120 && ShownMessage(Flow().m_PopupPanel_inner).empty(); ++frame) ui::StepFrames(1);
    EXPECT_EQ(ShownMessage(Flow().m_PopupPanel_inner), "networkfail");
    EXPECT_FALSE(OverlayUp());
    ASSERT_TRUE(service.heldRead);
    // Lets the read finish with the snapshot of level 12. A flow still listening would now ask its
    // question, so the missing question and the zero commits show that the answer was dropped.
    service.heldRead();
    ui::StepSeconds(1.0f);
    EXPECT_EQ(ShownMessage(Flow().m_PopupPanel_inner), "networkfail");
    EXPECT_EQ(OpenQuestion(), nullptr);
    EXPECT_EQ(service.CommitCount(), 0);
    EXPECT_FALSE(OverlayUp());
}

TEST_F(CloudSaveTest, ASaveUnansweredFor30SecondsFailsWhileTheServiceIsStillBusy) {
    service.signedIn = true;
    // No snapshot is set here, so the flow gets to the commit without a question, and the commit
    // then waits in heldCommit.
    service.holdCommits = true;
    PressSave();
    ui::StepSeconds(29.5f);
    EXPECT_TRUE(OverlayUp());
    // The held commit keeps the manager busy, so the time limit has to end the flow without
    // waiting for the manager to become free.
    EXPECT_TRUE(GooglePlayMgr::Instance()->isProcessing);

    ui::StepSeconds(1.0f);
    EXPECT_EQ(ShownMessage(Flow().m_PopupPanel_inner), "networkfail");
    EXPECT_FALSE(OverlayUp());

    // The answer that comes at last is no success for the player to be told of.
    ASSERT_TRUE(service.heldCommit);
    service.heldCommit();
    ui::StepSeconds(1.0f);
    EXPECT_EQ(ShownMessage(Flow().m_PopupPanel_inner), "networkfail");
    EXPECT_FALSE(Flow().IsRunning());
}

TEST_F(CloudSaveTest, TheDesktopServiceKeepsTheSaveAndAsksBeforeWritingOverIt) {
    const std::filesystem::path data = testsupport::UniqueTempPath("qelvo_settings_cloud");
    std::filesystem::remove_all(data);
    configuration.Set("gamesService.desktop.signInDelaySeconds", 0);
    auto desktop = std::make_unique<games::DesktopGamesService>(data, configuration);
    games::GamesService::Install(desktop.get());
    account->lastclearstage = 41;
    account->m_myqelvo = 900;

    // Refused sign-in: nothing saved.
    configuration.Set("gamesService.desktop.signIn", "refuse");
    PressSave();
    ui::StepSeconds(1.0f);
    EXPECT_EQ(ShownMessage(Flow().m_PopupPanel_inner), "networkfail");
    EXPECT_FALSE(std::filesystem::exists(data / "saved-games" / "game_save_data_qelvo.savedgame"));

    // Accepted: the empty cloud takes the profile at once.
    configuration.Set("gamesService.desktop.signIn", "accept");
    PressSave();
    ui::StepSeconds(1.0f);
    EXPECT_EQ(OpenQuestion(), nullptr);
    EXPECT_EQ(ShownMessage(Flow().m_PopupPanel_inner), "gsave_complete");
    EXPECT_TRUE(std::filesystem::exists(data / "saved-games" / "game_save_data_qelvo.savedgame"));

    // The next save asks first, with what the cloud now holds.
    account->lastclearstage = 60;
    PressSave();
    ui::StepSeconds(1.0f);
    GamePopupCloudPanel* question = OpenQuestion();
    ASSERT_NE(question, nullptr);
    // These numbers come from the saved game, 41 + 1 = 42, and not from the profile, which by now
    // stands at 60 and would read 61.
    EXPECT_EQ(question->bodytext_text->Text(), "Stage: 42\nCarat: 900");
    question->OnClickOk();
    ui::StepSeconds(1.0f);
    EXPECT_EQ(ShownMessage(Flow().m_PopupPanel_inner), "gsave_complete");
    EXPECT_FALSE(OverlayUp());

    // Install was given a plain pointer while the test owns the desktop service, so the scripted
    // one goes back in before that is destroyed. The folder is removed last, once the service that
    // writes to it is gone.
    games::GamesService::Install(&service);
    desktop.reset();
    std::filesystem::remove_all(data);
}

}  // namespace
