// The pause menu as the player meets it: opening and closing it, its switches, its ways out behind
// the confirmation, the interstitial before a way out, the lock and the back key's order.

#include <string>
#include <vector>

#include "platform/engine/Time.h"
#include "services/ads/AdMgr.h"
#include "ui/framework/BackButtonHandler.h"
#include "ui/popups/LoadingVer2Panel.h"
#include "tests/ui/pause/PauseMenuFixture.h"

namespace {

using Answer = AdMgr::ADRewardType;

TEST_F(PauseMenuTest, OpenStopsTheTimeOnceAndCloseResumesItAndAnswersYesOnce) {
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Opened();
        screen->Open(30, PlayMode::Stage);  // already open: nothing more
        EXPECT_TRUE(screen->IsOpen());
        EXPECT_EQ(Pauses(), 1);
        EXPECT_EQ(PanelManager::Instance()->Peek(), menu);
        EXPECT_EQ(menu->GetObject()->LocalPosition().x, 0.0f);
        EXPECT_EQ(TextAt(std::string(kCard) + "Label_stage"), "Stage 30");
        EXPECT_FALSE(Shown("Panel_exit"));

        ASSERT_TRUE(ui::Click(std::string("UI Root/Panel_GamePause/") + kCard + "Button_Resume"));
        EXPECT_FALSE(screen->IsOpen());
        EXPECT_FALSE(screen->Close());
        EXPECT_EQ(Pauses(), 0);
        EXPECT_EQ(PanelManager::Instance()->Peek(), nullptr);
        // Out of view, still active.
        EXPECT_EQ(menu->GetObject()->LocalPosition().x, GamePausePanel::kClosedX);
        EXPECT_TRUE(menu->GetObject()->ActiveSelf());
    }
    EXPECT_EQ(answers, (std::vector<MessageResult>{MessageResult::Yes, MessageResult::Yes}));

    // Close2 answers and leaves everything as it is.
    Opened();
    menu->result = MessageResult::StageHome;
    menu->Close2();
    menu->Close2();
    EXPECT_EQ(answers.back(), MessageResult::StageHome);
    EXPECT_EQ(answers.size(), 3u);
    EXPECT_TRUE(screen->IsOpen());
    EXPECT_EQ(Pauses(), 1);
    EXPECT_EQ(PanelManager::Instance()->Peek(), menu);
}

TEST_F(PauseMenuTest, TheSwitchesShowAndKeepWhatTheyChangedAndShareRaisesItsMark) {
    SoundManager* sound = SoundManager::Instance();
    sound->Initialize();
    account->m_state_brickpass_possible = true;
    Opened();
    const std::string soundSwitch = std::string(kCard) + "Button_Sound/bgmObj";
    const std::string passSwitch = std::string(kCard) + "Button_brickpass/bgmObj";
    EXPECT_TRUE(Shown(soundSwitch + "/Btnimg"));
    EXPECT_TRUE(Shown(passSwitch + "/Btnimg"));

    ASSERT_TRUE(ui::Click("UI Root/Panel_GamePause/" + soundSwitch));
    EXPECT_FALSE(sound->IsMusicOn());
    EXPECT_FALSE(sound->IsEffectOn());
    EXPECT_TRUE(Shown(soundSwitch + "/img_off"));
    EXPECT_FALSE(Shown(soundSwitch + "/Btnimg"));
    ASSERT_TRUE(ui::Click("UI Root/Panel_GamePause/" + soundSwitch));
    EXPECT_TRUE(sound->IsMusicOn());
    EXPECT_TRUE(sound->IsEffectOn());
    EXPECT_TRUE(Shown(soundSwitch + "/Btnimg"));

    ASSERT_TRUE(ui::Click("UI Root/Panel_GamePause/" + passSwitch));
    EXPECT_FALSE(account->m_state_brickpass_possible);
    EXPECT_TRUE(Shown(passSwitch + "/img_off"));
    EXPECT_FALSE(SaveDataUtility::Decode(rig.store.GetBytes(SaveDataUtility::SaveDataKey)).record.state_brickpass_possible);
    ASSERT_TRUE(ui::Click("UI Root/Panel_GamePause/" + passSwitch));
    EXPECT_TRUE(account->m_state_brickpass_possible);
    EXPECT_TRUE(SaveDataUtility::Decode(rig.store.GetBytes(SaveDataUtility::SaveDataKey)).record.state_brickpass_possible);

    // Opened again, the switches show what is stored.
    account->m_state_brickpass_possible = false;
    screen->Close();
    Opened();
    EXPECT_TRUE(Shown(passSwitch + "/img_off"));

    AdMgr::Instance()->appopening_share_click = false;
    ASSERT_TRUE(ui::Click(std::string("UI Root/Panel_GamePause/") + kCard + "Button_Share"));
    EXPECT_TRUE(AdMgr::Instance()->appopening_share_click);
    EXPECT_EQ(Events(), (std::vector<std::string>{"btn_sharing_pause"}));
    EXPECT_TRUE(screen->IsOpen());
}

TEST_F(PauseMenuTest, RestartAndHomeAnswerOnceAfterTheirConfirmationAndTheMenuStaysUp) {
    const struct {
        const char* button;
        const char* question;
        MessageResult answer;
    } rows[] = {{"Button_Restart", "failtoretry", MessageResult::StageReStart},
                {"Button_Home", "failtomain", MessageResult::StageHome}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.button);
        answers.clear();
        account->m_adcount_new = account->m_adcount_pretry = 0;
        Opened(30);
        Confirming(row.button);
        EXPECT_TRUE(Shown("Panel_exit"));
        EXPECT_EQ(Node(std::string(kConfirmation) + "Label")->GetComponent<ui::LocalizedLabel>()->key, row.question);
        EXPECT_EQ(TextAt(std::string(kConfirmation) + "Label"), texts.Get(row.question));
        ASSERT_TRUE(ClickOk());
        EXPECT_EQ(answers, std::vector<MessageResult>{row.answer});
        EXPECT_TRUE(screen->IsOpen());
        EXPECT_EQ(Pauses(), 1);

        // A second OK, the back key and the app coming back take nothing more: the first way out
        // stands, and its leave was counted once.
        ClickOk();
        menu->OnClickHome_Popup();
        EXPECT_TRUE(screen->SmallPopupClose());
        EXPECT_TRUE(Shown("Panel_exit"));
        EXPECT_FALSE(screen->Close());
        EXPECT_EQ(answers, std::vector<MessageResult>{row.answer});
        EXPECT_EQ(account->m_adcount_new + account->m_adcount_pretry, 1);
        EXPECT_EQ(InterstitialShows(), 0);

        // The scene goes: the menu closes with it and the time runs again.
        menu->OnTeardown();
        EXPECT_FALSE(screen->IsOpen());
        EXPECT_EQ(Pauses(), 0);
        EXPECT_EQ(answers.size(), 1u);
    }
}

TEST_F(PauseMenuTest, TheInterstitialsAnswerDecidesWhenTheWayOutIsTaken) {
    const struct {
        Answer answer;
        bool reports;
    } rows[] = {{Answer::Close, true},    {Answer::ADFREEBUY, true}, {Answer::LoadFail, true},
                {Answer::None, false},    {Answer::Playing, false},  {Answer::RewardClose, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.answer));
        answers.clear();
        account->m_adcount_new = 1;  // stage 30: this home brings the interstitial
        Opened(30);
        Confirming("Button_Home");
        const int shows = InterstitialShows();
        ASSERT_TRUE(ClickOk());
        EXPECT_EQ(InterstitialShows(), shows + 1);
        EXPECT_EQ(account->m_adcount_new, 0);
        EXPECT_TRUE(menu->check_ad_start);
        EXPECT_TRUE(answers.empty());
        ClickOk();  // the overlay is over it, and a pending way out takes no second press
        EXPECT_EQ(InterstitialShows(), shows + 1);

        menu->OnInterstitialAnswer(row.answer);
        EXPECT_EQ(answers.size(), row.reports ? 1u : 0u);
        if (row.reports) {
            EXPECT_EQ(answers.front(), MessageResult::StageHome);
        }
        EXPECT_FALSE(menu->check_ad_start);
        // A later close of the ad answers (once).
        menu->OnInterstitialAnswer(Answer::Close);
        EXPECT_EQ(answers, std::vector<MessageResult>{MessageResult::StageHome});
        menu->OnTeardown();
        rig.ads.DeliverEvents();
        LoadInterstitial();
    }
}

TEST_F(PauseMenuTest, AnInterstitialThatNeverAnswersIsGivenUpAfterFourRealSeconds) {
    account->m_adcount_pretry = 2;  // stage 30: this restart brings the interstitial
    Opened(30);
    Confirming("Button_Restart");
    ASSERT_TRUE(ClickOk());
    ASSERT_TRUE(menu->check_ad_start);
    // The game's time stands still under the menu; the wait counts real time.
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    ui::StepSeconds(3.9f);
    EXPECT_TRUE(answers.empty());
    ui::StepSeconds(0.2f);
    EXPECT_EQ(answers, std::vector<MessageResult>{MessageResult::StageReStart});
    EXPECT_FALSE(menu->check_ad_start);
    EXPECT_FALSE(menu->LoadingObj2 && menu->LoadingObj2->IsOpened());
    // The ad closes late: nothing more.
    rig.ads.DeliverEvents();
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(PauseMenuTest, WhileTheConfirmationIsLockedRestartAndHelpWaitAndTheBackKeyClosesTopFirst) {
    Opened(30);
    ASSERT_TRUE(ui::Click(std::string("UI Root/Panel_GamePause/") + kCard + "Button_Home"));
    EXPECT_FALSE(menu->m_ok_col->IsEnabled());
    menu->OnClickRestart();
    menu->OnClickHelp();
    EXPECT_EQ(menu->clicktype, 1);
    EXPECT_EQ(TextAt(std::string(kConfirmation) + "Label"), texts.Get("failtomain"));
    EXPECT_FALSE(menu->ishelppanel_on);
    // Locked, the back key takes nothing down.
    EXPECT_TRUE(screen->SmallPopupClose());
    EXPECT_TRUE(Shown("Panel_exit"));
    EXPECT_FALSE(ClickOk());

    ui::StepSeconds(GamePausePanel::kLockSeconds + 0.1f);
    EXPECT_TRUE(menu->m_ok_col->IsEnabled());
    EXPECT_FALSE(screen->HelpClose());
    EXPECT_TRUE(screen->SmallPopupClose());
    EXPECT_FALSE(Shown("Panel_exit"));
    EXPECT_TRUE(screen->IsOpen());

    ASSERT_TRUE(ui::Click(std::string("UI Root/Panel_GamePause/") + kCard + "Button_Help"));
    GameHelpPanel* help = menu->gameHelpPanel.Get();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(PanelManager::Instance()->Peek(), help);
    // The help's back key is the menu's to handle: the game closes the help alone through HelpClose.
    EXPECT_FALSE(BackButtonHandler::HandleBackKey());
    EXPECT_TRUE(help->IsOpened());
    EXPECT_TRUE(screen->HelpClose());
    EXPECT_FALSE(help->IsOpened());
    EXPECT_FALSE(menu->ishelppanel_on);
    EXPECT_FALSE(screen->HelpClose());
    EXPECT_FALSE(screen->SmallPopupClose());
    EXPECT_TRUE(screen->Close());
    EXPECT_EQ(answers, std::vector<MessageResult>{MessageResult::Yes});
    EXPECT_EQ(Pauses(), 0);
}

}  // namespace
