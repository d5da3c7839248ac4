// The reward-ad button: on while an ad can be shown, off without one; a paid video of spot 1 pays
// 30 carats once and shows the reward popup without a doubling offer; an unpaid one pays nothing.

#include <string>

#include "ui/popups/RewardObj.h"
#include "tests/ui/lobbyrewards/LobbyRewardsFixture.h"

namespace {

using namespace lobby_rewards_testing;

constexpr const char* kAdButton = "Button_RewardAD";

class RewardAdButtonTest : public LobbyRewardsTest {
protected:
    RewardAdButtonTest() { AttendedAt(device.Local()); }

    bool On() const { return Shown("Button_RewardAD/on") && !Shown("Button_RewardAD/off") && Press(kAdButton)->IsColliderEnabled(); }
    bool Off() const { return !Shown("Button_RewardAD/on") && Shown("Button_RewardAD/off") && !Press(kAdButton)->IsColliderEnabled(); }
    // The ad service answers the last video asked for; `paid` raises the spot's flag first.
    void Answer(bool paid) {
        ASSERT_TRUE(ads.videoAnswer);
        if (paid) account->m_videoview_title = true;
        ads.videoAnswer(AdMgr::ADRewardType::Close);
        world.RunFrames(3);
    }
};

TEST_F(RewardAdButtonTest, TheButtonFollowsWhetherAnAdCanBeShown) {
    ads.videoReady = false;
    Visit();
    EXPECT_TRUE(Off());
    Tap(kAdButton);
    EXPECT_TRUE(ads.spots.empty());

    ads.videoReady = true;
    world.RunFrames(1);
    EXPECT_TRUE(On());
    ads.videoReady = false;
    LobbyRewards::ResetTitleAD();
    EXPECT_TRUE(Off()) << "the missions' doubling refreshes it";

    Leave();
    LobbyRewards::ResetTitleAD();  // no lobby open: nothing to refresh
}

TEST_F(RewardAdButtonTest, EachPaidVideoPaysThirtyOnceWithAPlainRewardPopup) {
    LobbyRewards* rewards = Visit();
    ASSERT_TRUE(On());
    account->m_myqelvo = 10;

    Tap(kAdButton);
    EXPECT_EQ(ads.spots, std::vector<int>{LobbyRewards::kRewardAdSpot});
    Answer(false);
    EXPECT_EQ(account->m_myqelvo, 10) << "closed without paying";
    EXPECT_FALSE(rewards->IsRewardPopupOpen());

    const int savesBefore = store.profileSaves;
    Tap(kAdButton);
    Answer(true);
    EXPECT_EQ(account->m_myqelvo, 40);
    EXPECT_FALSE(account->m_videoview_title);
    EXPECT_EQ(store.profileSaves - savesBefore, 1);
    EXPECT_EQ(balanceShown, 1);
    EXPECT_EQ(missionsShown, 1);
    RewardObj* popup = ShownRewardPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(TextAt(popup, "Reward/name"), "Carat x30");
    EXPECT_FALSE(Node(popup, "Reward/Button_ad")->ActiveSelf()) << "no doubling offer";
    EXPECT_TRUE(rewards->IsRewardPopupOpen());
    EXPECT_EQ(events, (std::vector<std::string>{"btn_main_rewards", "btn_main_rewards", "btn_main_rewards_end"}));

    world.RunFrames(30);
    EXPECT_EQ(account->m_myqelvo, 40) << "paid once";
    popup->CloseRewardObj();
    EXPECT_FALSE(rewards->IsRewardPopupOpen());
}

}  // namespace
