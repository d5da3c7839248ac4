// The free time bonus over the device clock: ready, taken for 30 carats with the reward popup's
// offer of 150, counting down, ready again 24 hours of the clock later; the popup's extra video
// paying 120 once; and a clock moved back or forward, which never gives a second bonus.

#include <string>

#include "ui/popups/RewardObj.h"
#include "tests/ui/lobbyrewards/LobbyRewardsFixture.h"

namespace {

using namespace lobby_rewards_testing;

constexpr const char* kBonus = "Button_TimeBonus";

class TimeBonusTest : public LobbyRewardsTest {
protected:
    TimeBonusTest() { AttendedAt(LocalTime(2027, 5, 4, 8, 0)); }

    bool Ready() const { return Shown("Button_TimeBonus/get") && !Shown("Button_TimeBonus/time") && Press(kBonus)->IsColliderEnabled(); }
    bool CountingDown() const { return !Shown("Button_TimeBonus/get") && Shown("Button_TimeBonus/time") && !Press(kBonus)->IsColliderEnabled(); }
    RewardObj* Popup() const { return ShownRewardPopup(); }
};

TEST_F(TimeBonusTest, TakenAtTenItCountsDownAndIsReadyAgainAtTenTheNextDay) {
    device.SetLocal(2027, 5, 4, 10, 0);
    LobbyRewards* rewards = Visit();
    EXPECT_TRUE(Ready());
    account->m_myqelvo = 100;

    Tap(kBonus);
    EXPECT_EQ(account->m_myqelvo, 130);
    EXPECT_EQ(days.GetNextBonusDate(), LocalTime(2027, 5, 5, 10, 0));
    EXPECT_TRUE(CountingDown());
    EXPECT_EQ(Countdown(), "24:00:00");
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(TextAt(Popup(), "Reward/name"), "Carat x30");
    EXPECT_TRUE(Node(Popup(), "Reward/Button_ad")->ActiveSelf()) << "the popup offers to double it";
    EXPECT_EQ(Popup()->m_icon_label_ad, "150");
    EXPECT_TRUE(rewards->IsRewardPopupOpen());
    EXPECT_EQ(events, std::vector<std::string>{"btn_timebonus"});
    EXPECT_EQ(store.profileSaves, 1);

    device.AdvanceSeconds(1);
    world.RunFrames(1);
    EXPECT_EQ(Countdown(), "23:59:59");
    Tap(kBonus);
    EXPECT_EQ(account->m_myqelvo, 130) << "a counting bonus takes no touch";

    Popup()->CloseRewardObj();
    EXPECT_FALSE(rewards->IsRewardPopupOpen());
    EXPECT_EQ(balanceShown, 1);

    // The next visit reads the state afresh from the stored time.
    device.SetLocal(2027, 5, 5, 9, 0);
    Visit();
    EXPECT_EQ(Countdown(), "01:00:00");
    device.SetLocal(2027, 5, 5, 9, 59, 59);
    world.RunFrames(1);
    EXPECT_EQ(Countdown(), "00:00:01");
    EXPECT_TRUE(CountingDown());
    device.SetLocal(2027, 5, 5, 10, 0);
    world.RunFrames(1);
    EXPECT_TRUE(Ready());
    Tap(kBonus);
    EXPECT_EQ(account->m_myqelvo, 160);
}

TEST_F(TimeBonusTest, ThePopupsExtraVideoAdds120Once) {
    device.SetLocal(2027, 5, 4, 10, 0);
    Visit();
    account->m_myqelvo = 0;
    Tap(kBonus);
    RewardObj* popup = Popup();
    ASSERT_NE(popup, nullptr);

    popup->MoreAdBtn();
    ASSERT_TRUE(ads.videoAnswer);
    account->m_videoview_rewardobj = true;
    ads.videoAnswer(AdMgr::ADRewardType::Close);
    world.RunFrames(40);
    EXPECT_EQ(TextAt(popup, "Reward/name"), "Carat x150");
    EXPECT_EQ(account->m_myqelvo, 150);
    EXPECT_FALSE(account->m_videoviewmore_title);
    EXPECT_EQ(events, (std::vector<std::string>{"btn_timebonus", "ad_lobby_TimeBonus_x2_click", "btn_timebonus_double"}));

    world.RunFrames(30);
    popup->CloseRewardObj();
    world.RunFrames(5);
    EXPECT_EQ(account->m_myqelvo, 150);
}

TEST_F(TimeBonusTest, MovingTheClockBackOrForwardNeverGivesASecondBonus) {
    device.SetLocal(2027, 5, 4, 10, 0);
    Visit();
    account->m_myqelvo = 0;
    Tap(kBonus);

    // Set back two days: the wait grows by as much, and shows all of it.
    device.SetLocal(2027, 5, 2, 10, 0);
    Visit();
    EXPECT_TRUE(CountingDown());
    EXPECT_EQ(Countdown(), "72:00:00");

    // Set forward a week: ready at once, once; back to the true time, the wait is the week's.
    device.SetLocal(2027, 5, 11, 10, 0);
    Visit();
    EXPECT_TRUE(Ready());
    Tap(kBonus);
    device.SetLocal(2027, 5, 4, 10, 5);
    Visit();
    EXPECT_TRUE(CountingDown());
    EXPECT_EQ(Countdown(), "191:55:00");
    Tap(kBonus);
    EXPECT_EQ(account->m_myqelvo, 60);
}

TEST_F(TimeBonusTest, ATakenBonusStaysTakenWithoutTheReminders) {
    PushMgr::UseCalendar(nullptr);
    device.SetLocal(2027, 5, 4, 10, 0);
    Visit();
    Tap(kBonus);
    device.AdvanceHours(1);
    Visit();
    EXPECT_TRUE(CountingDown());
    EXPECT_EQ(Countdown(), "23:00:00");
}

TEST_F(TimeBonusTest, WithoutADayStateNoBonusIsOffered) {
    LobbyRewards::UseCalendar(nullptr);
    Visit();
    EXPECT_FALSE(Shown("Button_TimeBonus/get"));
    EXPECT_FALSE(Press(kBonus)->IsColliderEnabled());
    lobby->GetComponent<LobbyRewards>()->GetRandomItem();
    EXPECT_EQ(account->m_myqelvo, 0);
}

}  // namespace
