// The consent scene: the silent sign-in and the consent step start under it, "Start" is loaded only
// once that step has ended (with the profile's first flag and ball skin), a consent form the player
// is reading is never cut short while a step that never ends is, the permission's answer reaches the
// reminders' switch only once that switch was read, and the back key quits.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/profile/Account.h"
#include "core/time/GlobalVariables.h"
#include "platform/engine/MainLoopDispatcher.h"
#include "platform/engine/Object.h"
#include "platform/log/Log.h"
#include "platform/ui/TestApi.h"
#include "services/consent/Admgr_UMP.h"
#include "services/consent/ConsentModule.h"
#include "services/consent/ScriptedConsentModule.h"
#include "services/consent/desktop/DesktopConsentModule.h"
#include "services/games/GamesService.h"
#include "services/games/ScriptedGamesService.h"
#include "tests/ui/start_first/StartFirstFixture.h"
#include "ui/consent/ConsentFormScreen.h"
#include "ui/start/ConsentScene.h"

namespace {

using start_first::StartScenesTest;

constexpr const char* kAcceptButton = "UI Root/ConsentForm/Group_Content/Sprite_Background/Button_Accept";

class ConsentSceneFlowTest : public StartScenesTest {
protected:
    void SetUp() override {
        StartScenesTest::SetUp();
        engine::MainLoopDispatcher::Clear();
        RegisterStandIn("Start");
        games::GamesService::Install(&games);
        ConsentModule::Install(&consent);
        configuration.Set("links.consentPolicy", "https://policy.example/consent");
    }
    void TearDown() override {
        GDPRManager::Use({});
        ConsentModule::Install(nullptr);
        games::GamesService::Install(nullptr);
        engine::MainLoopDispatcher::Clear();
        StartScenesTest::TearDown();
    }

    // Registers the scene with `links` and runs its first frame.
    void Load(GDPRManager::Links links = {}) {
        ConsentScene::Register(std::move(links));
        world->LoadScene(std::string(ConsentScene::kName));
        ui::StepFrames(2);
    }

    games::ScriptedGamesService games;
    ScriptedConsentModule consent;
};

TEST_F(ConsentSceneFlowTest, StartIsLoadedOnlyOnceTheConsentStepHasEnded) {
    consent.script.answersUpdate = false;  // the module holds its answer
    Account* account = Account::Instance();
    account->RankingFlag = 0;
    account->DeviceLanguage = "KR";
    account->m_use_millile = 0;

    Load();
    ui::StepSeconds(3.0f);
    EXPECT_EQ(ActiveScene(), "Start_gdpr");
    EXPECT_EQ(consent.updateRequests, 1) << "the consent step runs under this scene";
    EXPECT_EQ(games.Calls(), (std::vector<std::string>{"Activate", "SetDebugLog off", "SignInSilently"}));
    EXPECT_EQ(account->RankingFlag, 0) << "nothing of the next scene's start before the step ends";

    consent.RunHeld();
    ui::StepFrames(5);
    EXPECT_TRUE(Admgr_UMP::Instance()->m_init);
    EXPECT_EQ(ActiveScene(), "Start");
    EXPECT_EQ(account->RankingFlag, 18) << "the flag of the device country KR";
    EXPECT_EQ(account->m_use_millile, 2);
    EXPECT_TRUE(account->m_shop_millile_2);
}

TEST_F(ConsentSceneFlowTest, AProfileWithAFlagAndASkinKeepsThem) {
    Account* account = Account::Instance();
    account->RankingFlag = 45;
    account->DeviceLanguage = "KR";
    account->m_use_millile = 5;
    Load();
    ui::StepFrames(5);
    EXPECT_EQ(ActiveScene(), "Start");
    EXPECT_EQ(account->RankingFlag, 45);
    EXPECT_EQ(account->m_use_millile, 5);
    EXPECT_FALSE(account->m_shop_millile_2);
}

TEST_F(ConsentSceneFlowTest, AFormBeingReadIsWaitedForButAStepThatNeverEndsIsNot) {
    configuration.Set("startScenes.consentStepLimitSeconds", 1.0);
    ConsentFormScreen::Presenter presenter;
    DesktopConsentModule desktop(presenter, DesktopConsentModule::Config{true, true});
    ConsentModule::Install(&desktop);
    Load();
    ui::StepSeconds(3.0f);
    EXPECT_EQ(ActiveScene(), "Start_gdpr") << "the player is still reading the form";
    ASSERT_TRUE(ui::Click(kAcceptButton));
    ui::StepFrames(5);
    EXPECT_EQ(ActiveScene(), "Start");

    // A consent step that does not end, with no form up: the scene goes on after its limit.
    Admgr_UMP::Instance()->m_init = false;
    logging::Capture capture;
    Load();
    ui::StepSeconds(0.5f);
    EXPECT_EQ(ActiveScene(), "Start_gdpr");
    ui::StepSeconds(1.0f);
    EXPECT_EQ(ActiveScene(), "Start");
    EXPECT_TRUE(capture.Contains("the consent step has not ended after 1 s"));
    ConsentModule::Install(nullptr);
}

TEST_F(ConsentSceneFlowTest, ThePermissionAnswerReachesTheSwitchOnlyOnceItWasRead) {
    GlobalVariables calendar;
    std::function<void(bool)> answer;
    int asked = 0;
    Load({&calendar, [&](std::function<void(bool)> onAnswer) {
              ++asked;
              answer = std::move(onAnswer);
          }});
    ASSERT_EQ(asked, 1);

    answer(false);  // early, as usual: the switch keeps its stored value
    EXPECT_TRUE(calendar.IsAlarmOn());
    EXPECT_FALSE(store.HasKey(GlobalVariables::alarmOnKey));

    calendar.Initialize();
    answer(false);
    EXPECT_FALSE(calendar.IsAlarmOn());
    EXPECT_EQ(store.GetInt(GlobalVariables::alarmOnKey, -1), 0);
    answer(true);
    EXPECT_TRUE(calendar.IsAlarmOn());
    EXPECT_EQ(store.GetInt(GlobalVariables::alarmOnKey, -1), 1);
}

TEST_F(ConsentSceneFlowTest, ThePolicyLinkOpensAndTheBackKeyQuits) {
    consent.script.answersUpdate = false;
    Load();
    ASSERT_TRUE(ui::Click("UI Root/Button_Policy"));
    EXPECT_EQ(device.opened, (std::vector<std::string>{"https://policy.example/consent"}));
    EXPECT_EQ(device.quits, 0);
    ui::PressBack();
    EXPECT_EQ(device.quits, 1);
}

}  // namespace
