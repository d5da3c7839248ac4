/*
 * Plays rewarded ads through the fake ad service and checks the slots, the profile flags and
 * counters, and the logged events. The usual path is CompleteLoad to fill a slot, CheckRewardAD,
 * ShowRewardAd with a callback and a spot number, DeliverEvents for the reward and the close, then
 * a frame for the reward count. Showing an ad from one slot starts the load of the other, which is
 * why a test completes one load before each further show. The spot number selects the profile flag
 * that an earned reward raises.
 */
#include "tests/services/ads/AdsRig.h"

namespace {

TEST(RewardedAds, TwoSlotsTakeTurnsAndAnEarnedRewardRaisesItsSpotBeforeTheClose) {
    AdsRig rig;
    AdMgr& manager = rig.Started();
    Account& profile = rig.Profile();
    // One below 20, so the first reward makes 19 + 1 = 20 and logs Ads_Reward_20, while the next
    // one makes 21 and logs nothing.
    profile.RewardAD_Count = 19;
    ASSERT_TRUE(rig.ads.CompleteLoad(Kind::Rewarded));
    const auto first = rig.ads.LastAd(Kind::Rewarded);

    // #1 from slot 1, watched to the end: slot 2 loads meanwhile.
    ASSERT_TRUE(manager.CheckRewardAD());
    Answers answers;
    // Copied inside the callback, since a look at the flag afterwards could not tell whether it
    // rose before or after the close.
    bool flagAtClose = false;
    manager.ShowRewardAd(
        [&](Result result) {
            answers.got.push_back(result);
            flagAtClose = profile.m_videoview_title;
        },
        1);
    EXPECT_EQ(first->shows, 1);
    EXPECT_TRUE(profile.m_ad_ShowFullScreenAd_ison);
    // The other slot starts loading at the show, before any event of this ad has been delivered.
    EXPECT_EQ(rig.ads.PendingLoads(Kind::Rewarded), 1);
    rig.ads.DeliverEvents();
    // A paid and an unpaid ad both answer Close, so a caller tells them apart by the spot's flag.
    EXPECT_EQ(answers.got, std::vector<Result>{Result::Close});
    EXPECT_TRUE(flagAtClose);
    EXPECT_FALSE(profile.m_ad_ShowFullScreenAd_ison);
    EXPECT_FALSE(profile.m_ad_ShowInterstitial_ison);
    EXPECT_EQ(profile.Achievement_Daily_WatchAD_Count, 1);
    EXPECT_TRUE(first->destroyed);
    // The reward count and its event are checked after a frame, the daily count already before it.
    rig.world.RunFrames(1);
    EXPECT_EQ(profile.RewardAD_Count, 20);
    EXPECT_EQ(profile.useRewardCounter, 1);
    EXPECT_EQ(rig.events, std::vector<std::string>{"Ads_Reward_20"});

    // #2 from slot 2, closed before the reward: Close without the flag; slot 1 loads meanwhile.
    ASSERT_TRUE(rig.ads.CompleteLoad(Kind::Rewarded));
    const auto second = rig.ads.LastAd(Kind::Rewarded);
    ASSERT_TRUE(manager.CheckRewardAD());
    // True when the second slot is next, false when the first is.
    EXPECT_TRUE(manager.reward_step);
    rig.ads.SetWatchedToEnd(false);
    Answers unpaid;
    manager.ShowRewardAd(unpaid.Callback(), 2);
    EXPECT_EQ(second->shows, 1);
    EXPECT_EQ(rig.ads.PendingLoads(Kind::Rewarded), 1);
    rig.ads.DeliverEvents();
    rig.world.RunFrames(1);
    EXPECT_EQ(unpaid.got, std::vector<Result>{Result::Close});
    EXPECT_FALSE(profile.m_videoview_clear);
    // An unpaid ad moves neither counter: they stay at 20 and 1.
    EXPECT_EQ(profile.RewardAD_Count, 20);
    EXPECT_EQ(profile.Achievement_Daily_WatchAD_Count, 1);

    // #3 from slot 1 again; the 21st reward logs nothing.
    rig.ads.SetWatchedToEnd(true);
    ASSERT_TRUE(rig.ads.CompleteLoad(Kind::Rewarded));
    ASSERT_TRUE(manager.CheckRewardAD());
    EXPECT_FALSE(manager.reward_step);
    manager.ShowRewardAd(nullptr, 10);
    rig.ads.DeliverEvents();
    rig.world.RunFrames(1);
    EXPECT_TRUE(profile.m_videoview_startstagecontinue);
    EXPECT_EQ(profile.RewardAD_Count, 21);
    EXPECT_EQ(rig.events.size(), 1u);
    // One load from the start and one from each of the three shows: 1 + 3 = 4.
    EXPECT_EQ(rig.ads.Loads(Kind::Rewarded), 4);
}

// Spots 0 and 11 lie just outside the valid range and must raise no flag at all.
TEST(RewardedAds, EachSpotRaisesItsOwnFlagAndOtherSpotsNone) {
    const auto flagOf = [](Account& profile, int spot) -> bool* {
        // Ordered by spot number, so spot 1 is flags[0] and spot 10 is flags[9]. A change of this
        // order breaks the match with the spots.
        bool* flags[] = {&profile.m_videoview_title,          &profile.m_videoview_clear,
                         &profile.m_videoview_result,         &profile.m_videoview_game,
                         &profile.m_videoview_attendance,     &profile.m_videoview_rewardobj,
                         &profile.m_videoview_game_startball, &profile.m_videoview_rewardbridge,
                         &profile.m_videoviewmore_achievement, &profile.m_videoview_startstagecontinue};
        return spot >= 1 && spot <= 10 ? flags[spot - 1] : nullptr;
    };
    for (int spot : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}) {
        // A fresh profile for each spot, so a flag raised by one spot is not counted against the
        // next.
        AdsRig rig;
        AdMgr& manager = rig.Started();
        rig.ads.CompleteLoad(Kind::Rewarded);
        ASSERT_TRUE(manager.CheckRewardAD());
        manager.ShowRewardAd(nullptr, spot);
        rig.ads.DeliverEvents();
        for (int other = 1; other <= 10; ++other) {
            EXPECT_EQ(*flagOf(rig.Profile(), other), other == spot) << spot << " raised " << other;
        }
    }
}

// The event name depends on history: a failure before any success logs ad_rewardload_fail_first, a
// failure after one logs ad_rewardload_fail.
TEST(RewardedAds, AFailedLoadLogsWhetherAnyRewardedAdHadLoaded) {
    AdsRig rig;
    AdMgr& manager = rig.Started();
    rig.ads.SetFills(Kind::Rewarded, false);
    rig.ads.CompleteLoad(Kind::Rewarded);
    EXPECT_FALSE(manager.CheckRewardAD());
    rig.ads.SetFills(Kind::Rewarded, true);
    manager.ReLoadRewardAD();
    rig.ads.CompleteLoad(Kind::Rewarded);
    // The show starts the load of the other slot, and that is the load which fails below.
    manager.ShowRewardAd(nullptr, 1);
    rig.ads.SetFills(Kind::Rewarded, false);
    rig.ads.CompleteLoad(Kind::Rewarded);
    EXPECT_EQ(rig.events, (std::vector<std::string>{"ad_rewardload_fail_first", "ad_rewardload_fail"}));
}

// The close of a shown ad never came (the screen gave up): when its slot loads again, that spent ad
// is destroyed, not left behind.
TEST(RewardedAds, ASpentAdLeftInItsSlotIsDestroyedWhenTheSlotLoadsAgain) {
    AdsRig rig;
    AdMgr& manager = rig.Started();
    rig.ads.CompleteLoad(Kind::Rewarded);
    const auto spent = rig.ads.LastAd(Kind::Rewarded);
    manager.ShowRewardAd(nullptr, 1);
    rig.ads.DeliverEvent();  // opened only
    // Completes the load that the show started, so the second slot now holds an ad while the spent
    // one stays in the first.
    rig.ads.CompleteLoad(Kind::Rewarded);
    ASSERT_TRUE(manager.CheckRewardAD());
    manager.ShowRewardAd(nullptr, 2);
    // Destroyed as soon as the second show starts the first slot's load, not when that load
    // completes.
    EXPECT_TRUE(spent->destroyed);
    EXPECT_EQ(rig.ads.PendingLoads(Kind::Rewarded), 1);
    rig.ads.CompleteLoad(Kind::Rewarded);
    // Still 1: the second ad was shown, but none of its events came, so it is not destroyed.
    EXPECT_EQ(rig.ads.Destroys(Kind::Rewarded), 1);
    EXPECT_EQ(manager.rewardedVideo_1, rig.ads.LastAd(Kind::Rewarded));
}

TEST(RewardedAds, ANetworkThatAnswersOnTheMainLoopIsHeardInTheFollowingFrames) {
    AdsRig rig;
    // Set before the manager is made, so that its first loads are answered this way as well.
    rig.ads.SetAnswerOnMainLoop(true);
    AdMgr& manager = rig.Made();
    rig.world.RunFrames(3);
    ASSERT_TRUE(manager.AdLoadEnd);
    ASSERT_TRUE(manager.CheckRewardAD());
    Answers answers;
    manager.ShowRewardAd(answers.Callback(), 7);
    // Nothing may reach the callback from inside the ShowRewardAd call itself.
    EXPECT_TRUE(answers.got.empty());
    rig.world.RunFrames(2);
    EXPECT_EQ(answers.got, std::vector<Result>{Result::Close});
    EXPECT_TRUE(rig.Profile().m_videoview_game_startball);
    EXPECT_EQ(rig.Profile().RewardAD_Count, 1);
}

}  // namespace
