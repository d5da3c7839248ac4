// Each row of both tabs shows its mission as the profile holds it: claimable (the claim button
// lit), claimed (the row under its cover) or in progress (the claim button greyed), with its gauge
// width, its progress and its reward; and Open(1) picks the tab the player has something to claim
// on.

#include "tests/ui/missions/MissionsFixture.h"

namespace {

// What one mission row should show on screen. A gauge of 0 means the bar's object is switched off
// rather than drawn with zero width, and a null reward means the label and its carat picture are
// both hidden.
struct RowLook {
    int tab;
    int row;
    MissionState state;
    int gauge;  // 0: no gauge
    const char* progress;
    const char* reward;  // the claim button's label; nullptr: hidden
};

// Checks one row against its expected look. The three states exclude each other: the collider is
// on only when claimable, the cover only when claimed, the greyed button only when in progress, so
// a row that mixes two states fails.
void ExpectLook(const AchieveMentPanel_ItemData& row, const RowLook& look) {
    // Names the row in a failure message, since the same checks run for ten rows in a loop.
    SCOPED_TRACE("tab " + std::to_string(look.tab) + " row " + std::to_string(look.row));
    EXPECT_EQ(row.m_collider->IsEnabled(), look.state == MissionState::Claimable);
    EXPECT_EQ(row.m_coverobj->ActiveSelf(), look.state == MissionState::Claimed);
    EXPECT_EQ(row.m_reward_nook_btnobj->ActiveSelf(), look.state == MissionState::InProgress);
    EXPECT_EQ(row.m_gauge_bar->GetObject()->ActiveSelf(), look.gauge > 0);
    // Width is compared only for a visible bar; nothing is expected of the width of a hidden one.
    if (look.gauge > 0) {
        EXPECT_EQ(row.m_gauge_bar->Width(), static_cast<float>(look.gauge));
    }
    EXPECT_EQ(row.m_gauge_label->Text(), look.progress);
    EXPECT_EQ(row.m_reward_label->GetObject()->ActiveSelf(), look.reward != nullptr);
    EXPECT_EQ(row.m_reward_carat_sprite->ActiveSelf(), look.reward != nullptr);
    // A null reward has no text to compare with, so the label is read only when one is expected.
    if (look.reward != nullptr) {
        EXPECT_EQ(row.m_reward_label->Text(), look.reward);
    }
}

// Covers the three states on both tabs with one profile, filled before the panel opens. A success
// flag alone makes a row claimable; success with the reward flag makes it claimed.
TEST_F(MissionsTest, EachRowShowsItsMissionsState) {
    account->Achievement_Daily_AllClear_Count = 2;
    account->Achievement_Daily_StageStart_Count = 3;
    account->Achievement_Daily_ClassicStart_Count = 1;
    account->Achievement_Daily_ClassicStart_Success = true;
    account->Achievement_Daily_WatchAD_Count = 5;
    account->Achievement_Daily_WatchAD_Success = true;
    account->Achievement_Daily_WatchAD_Reward = true;
    // Index 2 selects the fixture table's second stage row, 20 stages for 50 carats, so 7 clears
    // read as 7/20 and x50.
    account->Achievement_StageClear_Index = 2;
    account->Achievement_StageClear_Count = 7;
    // One past the goal of 30: the label shows the true count, 31/30, while the gauge stops at its
    // full 292.
    account->Achievement_StageFail_Count = 31;
    account->Achievement_StageFail_Success = true;
    // The last star row, claimed: the series is over.
    account->Achievement_CollectStar_Index = 2002;
    account->Achievement_CollectStar_Count = 75;
    account->Achievement_CollectStar_Success = true;
    account->Achievement_CollectStar_Reward = true;
    account->Achievement_StageContinue_Count = 7;
    account->Achievement_UseItem_Count = 29;
    OpenPanel();

    // A full gauge is 292 wide and a partial one drops the fraction: 3 of 10 gives 87.6, shown as
    // 87, and 29 of 30 gives 282.
    const RowLook looks[] = {
        {1, 1, MissionState::InProgress, 146, "2/4", "x200"},
        {1, 2, MissionState::InProgress, 87, "3/10", "x20"},
        {1, 3, MissionState::Claimable, 292, "1/1", "x20"},
        {1, 4, MissionState::InProgress, 0, "0/1", "x20"},
        {1, 5, MissionState::Claimed, 292, "5/5", "x20"},
        {2, 1, MissionState::InProgress, 102, "7/20", "x50"},
        {2, 2, MissionState::Claimable, 292, "31/30", "x50"},
        {2, 3, MissionState::Claimed, 292, "75/60", nullptr},
        {2, 4, MissionState::InProgress, 68, "7/30", "x100"},
        {2, 5, MissionState::InProgress, 282, "29/30", "x100"},
    };
    // The daily tab is the one open here, so the second tab's rows are checked while their grid is
    // hidden. This works because the checks read each object's own active flag.
    for (const RowLook& look : looks) ExpectLook(Row(look.tab, look.row), look);
    // A claimable row takes the player's tap; one in progress does not.
    EXPECT_FALSE(TapClaim(1, 2));
}

TEST_F(MissionsTest, ADailyRowClaimedYesterdayIsClaimableAgainAfterTheDaysReset) {
    account->Achievement_Daily_ClassicStart_Count = 1;
    account->Achievement_Daily_ClassicStart_Success = true;
    account->Achievement_Daily_ClassicStart_Reward = true;
    OpenPanel();
    ASSERT_TRUE(Row(1, 3).m_coverobj->ActiveSelf());
    // The same panel is closed and opened again, so a cover left over from the first opening would
    // be caught.
    panel->PanelClose();
    // The next day's reset, then a classic game.
    account->Achievement_Daily_ClassicStart_Reward = false;
    OpenPanel();
    ExpectLook(Row(1, 3), {1, 3, MissionState::Claimable, 292, "1/1", "x20"});
}

// Asking for tab 1 moves to tab 2 only when the daily tab has nothing to claim and the
// achievements do. Asking for tab 2 keeps it, even with a daily claim waiting.
TEST_F(MissionsTest, OpenOnTheDailyTabPicksTheTabWithSomethingToClaim) {
    struct Case {
        bool dailyClaimable;
        bool achievementClaimable;
        int openOn;
        int shown;
    };
    const Case cases[] = {
        {false, false, 1, 1}, {false, true, 1, 2}, {true, true, 1, 1}, {true, false, 1, 1}, {true, true, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "daily " << c.dailyClaimable << ", achievements " << c.achievementClaimable
                                        << ", Open(" << c.openOn << ")");
        // Both outcomes write the count and the flag, because the cases share one profile and a
        // claim from the previous case would otherwise carry over.
        account->Achievement_Daily_Ball100Start_Count = c.dailyClaimable ? 1 : 0;
        account->Achievement_Daily_Ball100Start_Success = c.dailyClaimable;
        account->Achievement_UseItem_Count = c.achievementClaimable ? 30 : 0;
        account->Achievement_UseItem_Success = c.achievementClaimable;
        OpenPanel(c.openOn);
        EXPECT_EQ(panel->SelectedTab(), c.shown);
        EXPECT_EQ(panel->m_griditem1->ActiveSelf(), c.shown == 1);
        EXPECT_EQ(panel->m_griditem2->ActiveSelf(), c.shown == 2);
        EXPECT_EQ(panel->m_toggle1->Value(), c.shown == 1);
        EXPECT_EQ(panel->m_toggle2->Value(), c.shown == 2);
        // The line's picture names run opposite to the tab numbers: tab 1 uses the one with 2 in
        // its name.
        EXPECT_EQ(panel->m_toggl_line->SpriteName(), c.shown == 1 ? "qelvo_mission_tap_2_line" : "qelvo_mission_tap_1_line");
        // The notices follow what can be claimed on each tab, whichever tab is shown.
        EXPECT_EQ(panel->m_Tab1_notice->ActiveSelf(), c.dailyClaimable);
        EXPECT_EQ(panel->m_Tab2_notice->ActiveSelf(), c.achievementClaimable);
        panel->PanelClose();
    }
}

TEST_F(MissionsTest, TheTabsSwitchOnTheirTaps) {
    // Nothing is claimable in the fresh profile, so the panel stays on the daily tab it was asked
    // for.
    OpenPanel();
    ASSERT_EQ(panel->SelectedTab(), 1);
    EXPECT_TRUE(ui::Click(std::string(kPanelPath) + "Sprite_Background/btn_Achievements"));
    EXPECT_EQ(panel->SelectedTab(), 2);
    EXPECT_FALSE(panel->m_toggle1->Value());
    // The tab not selected has its icon 6 lower and its back image on; the selected one sits at 0
    // with the image off.
    EXPECT_EQ(panel->m_togglback1_icon->LocalPosition().y, -6.0f);
    EXPECT_EQ(panel->m_togglback2_icon->LocalPosition().y, 0.0f);
    EXPECT_TRUE(panel->m_togglback1_img->ActiveSelf());
    EXPECT_FALSE(panel->m_togglback2_img->ActiveSelf());
    // A tap on the tab already shown keeps it.
    EXPECT_TRUE(ui::Click(std::string(kPanelPath) + "Sprite_Background/btn_Achievements"));
    EXPECT_EQ(panel->SelectedTab(), 2);
    EXPECT_TRUE(ui::Click(std::string(kPanelPath) + "Sprite_Background/btn_dailymission"));
    EXPECT_EQ(panel->SelectedTab(), 1);
    EXPECT_TRUE(panel->m_griditem1->ActiveSelf());
}

}  // namespace
