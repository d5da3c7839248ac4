// The version check scene's way on: offline straight to the consent scene without asking the
// server; a refused version stops at the update popup, whose button opens the store page and
// quits; an accepted version, a check without an answer and a check that never ends go on.

#include <gtest/gtest.h>

#include <string>

#include "core/profile/Account.h"
#include "platform/engine/Object.h"
#include "platform/log/Log.h"
#include "platform/ui/Label.h"
#include "platform/ui/TestApi.h"
#include "services/ranking/RankingMgr.h"
#include "tests/ui/start_first/StartFirstFixture.h"
#include "ui/start/VersionCheckManager.h"
#include "ui/start/VersionCheckScene.h"

namespace {

using start_first::StartScenesTest;

// Runs the version check scene against a scripted server and judges it by the active scene, the
// popup and what the test device recorded. The script takes the place of the manager's start and
// poll hooks and talks to it only through two Account fields: start raises the waiting flag, and
// poll stores the answer and lowers it. The hooks can be put in only once the scene has built its
// manager, and must be there before the frames that begin the check.
constexpr const char* kUpdateButton = "UI Root/OnePopup/Group_Content/Sprite_Background/Button_Update";

// A ranking server that answers `connected` after `pollsBeforeAnswer` deliveries, or never (-1).
struct ScriptedServer {
    // The answer comes with the poll after these: 3 means the fourth poll, 0 the first.
    int pollsBeforeAnswer = 3;
    int connected = 1;
    int starts = 0;
    // Stays 0 for a server that never answers, as the negative test returns before the count.
    int polls = 0;
};

class VersionCheckFlowTest : public StartScenesTest {
protected:
    void SetUp() override {
        StartScenesTest::SetUp();
        RegisterStandIn("Start_gdpr");
        configuration.Set("store.appUrl", "https://store.example/qelvo");
    }

    // Loads the scene with `server` in place of the ranking manager, and runs `frames` frames.
    VersionCheckManager* Run(ScriptedServer& server, int frames) {
        world->RegisterScene(std::string(VersionCheckScene::kName), [] { VersionCheckScene::Build(); });
        world->LoadScene(std::string(VersionCheckScene::kName));
        world.RunFrames(1);
        engine::Object* root = engine::FindObject("UI Root");
        VersionCheckManager* manager = root != nullptr ? root->GetComponent<VersionCheckManager>() : nullptr;
        if (manager == nullptr) return nullptr;
        // The hooks hold `server` by reference, so it must outlive every frame stepped while this
        // scene may still poll.
        manager->serverCheck.start = [&server] {
            ++server.starts;
            Account::Instance()->m_Receive_First_ConnectServer = true;
        };
        manager->serverCheck.poll = [&server] {
            if (server.pollsBeforeAnswer < 0 || ++server.polls <= server.pollsBeforeAnswer) return;
            // The answer is stored before the flag falls, so that code seeing the flag down finds
            // the new value.
            Account::Instance()->Connected_Server = server.connected;
            Account::Instance()->m_Receive_First_ConnectServer = false;
        };
        ui::StepFrames(frames);
        return manager;
    }

    // Works only while the version check scene is loaded, since the label is used without a null
    // check.
    static std::string CheckingLine() {
        return engine::FindObject("UI Root/Label_Loading")->GetComponent<ui::Label>()->Text();
    }
};

TEST_F(VersionCheckFlowTest, OfflineGoesStraightOnWithoutAskingTheServer) {
    ScriptedServer server;
    VersionCheckManager* manager = Run(server, 1);
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(server.starts, 0);
    EXPECT_FALSE(RankingMgr::Exists());
    EXPECT_EQ(CheckingLine(), "") << "offline there is no checking line";
    ui::StepFrames(1);
    EXPECT_EQ(ActiveScene(), "Start_gdpr") << "loaded by the first frame's routine";
}

TEST_F(VersionCheckFlowTest, EveryEndingButARefusalGoesOn) {
    struct Row {
        const char* what;
        int pollsBeforeAnswer;
        int connected;
    };
    const Row rows[] = {
        {"accepted", 3, 1},
        {"no answer", 3, 0},
        {"an unknown code", 3, 7},
        {"ended at once", 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Account outlives the rows, so the code left by the row before is cleared.
        Account::Instance()->Connected_Server = 0;
        device.online = true;
        ScriptedServer server{row.pollsBeforeAnswer, row.connected};
        VersionCheckManager* manager = Run(server, 1);
        ASSERT_NE(manager, nullptr);
        EXPECT_EQ(server.starts, 1);
        EXPECT_EQ(ActiveScene(), "VersionCheck");
        // Allows 0.1 s for each silent poll plus 0.3 s to answer and change scene: 0.6 s for three
        // polls, 0.3 s for none.
        ui::StepSeconds(0.1f * static_cast<float>(row.pollsBeforeAnswer) + 0.3f);
        EXPECT_EQ(ActiveScene(), "Start_gdpr");
        EXPECT_EQ(device.quits, 0);
    }
}

TEST_F(VersionCheckFlowTest, ARefusedVersionStopsAtTheUpdatePopup) {
    device.online = true;
    ScriptedServer server{3, VersionCheckManager::kVersionRefused};
    VersionCheckManager* manager = Run(server, 1);
    ASSERT_NE(manager, nullptr);
    EXPECT_FALSE(manager->IsPopupShown());
    EXPECT_EQ(engine::FindObject(kUpdateButton), nullptr) << "the popup is hidden while the check runs";

    ui::StepSeconds(3.0f);
    EXPECT_TRUE(manager->IsPopupShown());
    EXPECT_EQ(ActiveScene(), "VersionCheck") << "the run goes no further than the popup";
    // Three silent polls and the answering one, with none added in the rest of the 3 s.
    EXPECT_EQ(server.polls, 4) << "the polling stops with the answer";
    EXPECT_EQ(CheckingLine(), "");

    ASSERT_TRUE(ui::Click(kUpdateButton));
    EXPECT_EQ(device.opened, (std::vector<std::string>{"https://store.example/qelvo"}));
    EXPECT_EQ(device.quits, 1);
}

TEST_F(VersionCheckFlowTest, ACheckThatNeverEndsGoesOnAfterItsLimit) {
    // Set before the scene is loaded; the two waits below then fall on either side of the limit,
    // at about 1.5 s and 2.5 s.
    configuration.Set("startScenes.versionCheckLimitSeconds", 2.0);
    device.online = true;
    ScriptedServer server{-1};
    logging::Capture capture;
    Run(server, 1);
    ui::StepSeconds(1.5f);
    EXPECT_EQ(ActiveScene(), "VersionCheck");
    ui::StepSeconds(1.0f);
    EXPECT_EQ(ActiveScene(), "Start_gdpr");
    EXPECT_TRUE(capture.Contains("the version check has not ended after 2 s"));
}

TEST_F(VersionCheckFlowTest, TheCheckingLineCountsItsDotsInRealTime) {
    device.online = true;
    ScriptedServer server{-1};
    world.SetTimeScale(0.0f);  // real time: the dots go on while the game time stands
    Run(server, 1);
    const std::string text = texts.Get("rank16");
    EXPECT_EQ(CheckingLine(), text);
    const struct {
        int frames;  // 1/60 s each, counting the scene's first frame
        // The samples sit in the middle of half-second steps, so a frame more or less does not
        // matter: 15 frames are 0.25 s with no dot, 45 are 0.75 s with one, and after three dots
        // the line starts bare again at 2 s, seen at frame 135.
        std::string line;
    } samples[] = {
        {15, text}, {45, text + " ."}, {75, text + " . ."}, {105, text + " . . ."}, {135, text}, {165, text + " ."},
    };
    // Run has already stepped one frame, so the first sample steps 15 - 1 = 14 more. The counts
    // are running totals and must rise from row to row.
    int run = 1;
    for (const auto& sample : samples) {
        ui::StepFrames(sample.frames - run);
        run = sample.frames;
        EXPECT_EQ(CheckingLine(), sample.line) << "after " << sample.frames << " frames";
    }
}

}  // namespace
