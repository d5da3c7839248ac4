// Claims: a claim pays through the profile and shows the carats in the reward popup, with the
// doubling offered on the daily 20s; a doubled reward pays 80 more and refreshes the daily tab; the
// all-clear row fills with the other four claims; a repeatable achievement starts over; a series
// past the mission table's end shows no reward; and the panel always reports Yes.

#include "platform/log/Log.h"
#include "tests/ui/missions/MissionsFixture.h"

namespace {

// Closes the reward popup as the player does, so that the panel takes taps again.
void CloseReward(RewardObj* popup) {
    ASSERT_NE(popup, nullptr);
    popup->CloseRewardObj();
    ui::StepFrames(1);
}

TEST_F(MissionsTest, AClassicStartClaimOffersTheDoublingAndTheVideoPaysEightyMore) {
    account->m_myqelvo = 500;
    account->Achievement_Daily_ClassicStart_Count = 1;
    account->Achievement_Daily_ClassicStart_Success = true;
    OpenPanel();
    ASSERT_TRUE(TapClaim(1, 3));
    EXPECT_EQ(account->m_myqelvo, 520);
    EXPECT_EQ(RewardTitle(), "Carat x20");
    EXPECT_TRUE(RewardPopup()->ADBtn->ActiveSelf());
    EXPECT_EQ(Row(1, 1).m_gauge_label->Text(), "1/4");
    EXPECT_TRUE(Row(1, 3).m_coverobj->ActiveSelf());
    EXPECT_FALSE(panel->m_Tab1_notice->ActiveSelf());

    RewardPopup()->MoreAdBtn();
    video.WatchToTheEnd();
    ui::StepSeconds(0.6f);
    EXPECT_EQ(RewardTitle(), "Carat x100");
    EXPECT_EQ(account->m_myqelvo, 600);
    EXPECT_FALSE(account->m_videoviewmore_achievement);
    EXPECT_TRUE(Logged("ad_achievement_daily_get"));
    EXPECT_TRUE(account->m_shopbuyqelvo);
    EXPECT_TRUE(account->m_clear_reflash_carat);
    // The daily tab shows the video the doubling counted.
    EXPECT_EQ(Row(1, 5).m_gauge_label->Text(), "1/5");
    // Paid once: later frames add nothing.
    ui::StepSeconds(0.5f);
    EXPECT_EQ(account->m_myqelvo, 600);
}

TEST_F(MissionsTest, FourDailyClaimsMakeTheAllClearRowClaimableForTwoHundredWithoutDoubling) {
    account->m_myqelvo = 0;
    account->Achievement_Daily_StageStart_Count = 10;
    account->Achievement_Daily_StageStart_Success = true;
    account->Achievement_Daily_ClassicStart_Count = 1;
    account->Achievement_Daily_ClassicStart_Success = true;
    account->Achievement_Daily_Ball100Start_Count = 1;
    account->Achievement_Daily_Ball100Start_Success = true;
    account->Achievement_Daily_WatchAD_Count = 5;
    account->Achievement_Daily_WatchAD_Success = true;
    OpenPanel();
    for (int row = 2; row <= 5; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        EXPECT_FALSE(Row(1, 1).m_collider->IsEnabled());
        ASSERT_TRUE(TapClaim(1, row));
        CloseReward(RewardPopup());
    }
    EXPECT_EQ(account->m_myqelvo, 80);
    EXPECT_EQ(Row(1, 1).m_gauge_label->Text(), "4/4");
    EXPECT_EQ(Row(1, 1).m_gauge_bar->Width(), 292.0f);
    EXPECT_TRUE(panel->m_Tab1_notice->ActiveSelf());

    ASSERT_TRUE(TapClaim(1, 1));
    EXPECT_EQ(account->m_myqelvo, 280);
    EXPECT_EQ(RewardTitle(), "Carat x200");
    EXPECT_FALSE(RewardPopup()->ADBtn->ActiveSelf());
    EXPECT_TRUE(Row(1, 1).m_coverobj->ActiveSelf());
    EXPECT_FALSE(panel->m_Tab1_notice->ActiveSelf());
}

TEST_F(MissionsTest, AStageFailClaimPaysFiftyAndTheRowStartsOver) {
    account->m_myqelvo = 10;
    account->Achievement_StageFail_Count = 30;
    account->Achievement_StageFail_Success = true;
    OpenPanel();
    ASSERT_EQ(panel->SelectedTab(), 2);
    ASSERT_EQ(Row(2, 2).m_gauge_bar->Width(), 292.0f);
    ASSERT_TRUE(TapClaim(2, 2));
    EXPECT_EQ(account->m_myqelvo, 60);
    EXPECT_EQ(RewardTitle(), "Carat x50");
    EXPECT_FALSE(RewardPopup()->ADBtn->ActiveSelf());
    EXPECT_EQ(Row(2, 2).m_gauge_label->Text(), "0/30");
    EXPECT_FALSE(Row(2, 2).m_gauge_bar->GetObject()->ActiveSelf());
    EXPECT_TRUE(Row(2, 2).m_reward_nook_btnobj->ActiveSelf());
    EXPECT_FALSE(Row(2, 2).m_collider->IsEnabled());
    EXPECT_FALSE(panel->m_Tab2_notice->ActiveSelf());
    CloseReward(RewardPopup());
    // The balance labels of the lobby and the result screen refresh.
    EXPECT_TRUE(account->m_shopbuyqelvo);
    EXPECT_TRUE(account->m_clear_reflash_carat);
}

TEST_F(MissionsTest, AStageClearClaimPaysTheTableRowAndMovesToTheNext) {
    account->m_myqelvo = 0;
    account->Achievement_StageClear_Count = 12;
    account->Achievement_StageClear_Success = true;
    OpenPanel(2);
    ASSERT_TRUE(TapClaim(2, 1));
    EXPECT_EQ(account->m_myqelvo, 30);
    EXPECT_EQ(RewardTitle(), "Carat x30");
    EXPECT_EQ(Row(2, 1).m_gauge_label->Text(), "12/20");
    EXPECT_EQ(Row(2, 1).m_reward_label->Text(), "x50");
}

TEST_F(MissionsTest, AClaimPastTheMissionTablesEndShowsNoReward) {
    account->m_myqelvo = 100;
    account->Achievement_StageClear_Index = 9;
    account->Achievement_StageClear_Count = 70;
    account->Achievement_StageClear_Success = true;
    OpenPanel(2);
    logging::Capture log;
    panel->OnClick_Reward_Normal_1();
    EXPECT_FALSE(RewardPopupOpen());
    EXPECT_EQ(account->m_myqelvo, 100);
    EXPECT_TRUE(log.Contains("mission table has no row 9"));
    // A press on a mission that is not done does nothing either.
    panel->OnClick_Reward_Normal_4();
    EXPECT_FALSE(RewardPopupOpen());
    EXPECT_EQ(account->m_myqelvo, 100);
    EXPECT_TRUE(panel->IsOpened());
}

TEST_F(MissionsTest, ClosingReportsYesByTheButtonAndByTheBackKey) {
    OpenPanel();
    EXPECT_EQ(panel->result, MessageResult::No);
    ASSERT_TRUE(ui::Click(std::string(kPanelPath) + "Button_Close"));
    OpenPanel();
    ui::PressBack();
    EXPECT_EQ(answers, (std::vector<MessageResult>{MessageResult::Yes, MessageResult::Yes}));
    EXPECT_FALSE(panel->IsOpened());
    EXPECT_TRUE(Logged("shop_open"));
}

}  // namespace
