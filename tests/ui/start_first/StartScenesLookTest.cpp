// How the first two scenes look: the version check while it asks the server, the update popup in
// English and Korean, and the consent scene while the consent step runs. Each picture is checked for
// missing art and, with QELVO_SCREENS_DIR set, written there (docs/screens/ is made so).

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/profile/Account.h"
#include "platform/engine/MainLoopDispatcher.h"
#include "platform/engine/Object.h"
#include "platform/ui/TestApi.h"
#include "services/consent/ConsentModule.h"
#include "services/consent/ScriptedConsentModule.h"
#include "tests/ui/ScreenCamera.h"
#include "tests/ui/start_first/StartFirstFixture.h"
#include "ui/start/ConsentScene.h"
#include "ui/start/VersionCheckManager.h"
#include "ui/start/VersionCheckScene.h"

namespace {

using start_first::StartScenesTest;

class StartScenesLookTest : public StartScenesTest {
protected:
    void SetUp() override {
        StartScenesTest::SetUp();
        engine::MainLoopDispatcher::Clear();
        RegisterStandIn("Start_gdpr");
        RegisterStandIn("Start");
        camera = std::make_unique<testsupport::ScreenCamera>();
        ASSERT_TRUE(camera->Ready());
        device.online = true;
    }
    void TearDown() override {
        ConsentModule::Install(nullptr);
        engine::MainLoopDispatcher::Clear();
        StartScenesTest::TearDown();
    }

    // The version check scene asking a server that answers `connected` after `pollsBeforeAnswer`
    // deliveries (never for -1).
    void CheckVersion(int pollsBeforeAnswer, int connected) {
        world->RegisterScene(std::string(VersionCheckScene::kName), [] { VersionCheckScene::Build(); });
        world->LoadScene(std::string(VersionCheckScene::kName));
        world.RunFrames(1);
        auto* manager = engine::FindObject("UI Root")->GetComponent<VersionCheckManager>();
        manager->serverCheck.start = [] { Account::Instance()->m_Receive_First_ConnectServer = true; };
        manager->serverCheck.poll = [this, pollsBeforeAnswer, connected] {
            if (pollsBeforeAnswer < 0 || ++polls <= pollsBeforeAnswer) return;
            Account::Instance()->Connected_Server = connected;
            Account::Instance()->m_Receive_First_ConnectServer = false;
        };
    }

    std::unique_ptr<testsupport::ScreenCamera> camera;
    int polls = 0;
};

TEST_F(StartScenesLookTest, TheVersionCheckWhileItAsks) {
    CheckVersion(-1, 0);
    ui::StepSeconds(1.1f);  // two dots
    camera->Shoot("start-version-check");
}

TEST_F(StartScenesLookTest, TheUpdatePopupInEnglishAndKorean) {
    CheckVersion(2, VersionCheckManager::kVersionRefused);
    ui::StepSeconds(1.0f);
    ASSERT_TRUE(engine::FindObject("UI Root")->GetComponent<VersionCheckManager>()->IsPopupShown());
    camera->Shoot("start-version-outdated");

    device.locale = {"ko", "KR"};
    polls = 0;
    CheckVersion(2, VersionCheckManager::kVersionRefused);
    ui::StepSeconds(1.0f);
    camera->Shoot("start-version-outdated-kr");
}

TEST_F(StartScenesLookTest, TheConsentSceneWhileTheConsentStepRuns) {
    ScriptedConsentModule module;
    module.script.answersUpdate = false;
    ConsentModule::Install(&module);
    ConsentScene::Register();
    world->LoadScene(std::string(ConsentScene::kName));
    ui::StepFrames(10);
    ASSERT_EQ(engine::Scenes::ActiveSceneName(), "Start_gdpr");
    camera->Shoot("start-consent");
}

}  // namespace
