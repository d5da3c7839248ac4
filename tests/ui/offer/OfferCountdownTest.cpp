// The countdown to the rewarded interstitial: with one held, the badge counts down from 6 in game
// time and the interstitial shows 5 s after the offer opened; it pays the continue (ADOk), or the
// offer stays without its countdown. An app-open ad over the offer holds the count.

#include "tests/ui/offer/OfferFixture.h"

namespace {

TEST_F(OfferTest, TheRewardedInterstitialShowsFiveSecondsAfterTheOfferOpened) {
    for (bool watched : {true, false}) {
        SCOPED_TRACE(watched ? "watched to the end" : "closed early");
        rig.ads.SetWatchedToEnd(watched);
        const int shownBefore = rig.ads.Shows(Kind::RewardedInterstitial);
        Open(0, 0, false);
        ASSERT_EQ(Text("Group_Fail/time_ad/Label"), "6");
        ui::StepSeconds(2.5f);
        EXPECT_EQ(Text("Group_Fail/time_ad/Label"), "3");
        ui::StepSeconds(2.45f);
        EXPECT_EQ(Text("Group_Fail/time_ad/Label"), "1");
        EXPECT_EQ(rig.ads.Shows(Kind::RewardedInterstitial), shownBefore);
        ui::StepSeconds(0.1f);
        EXPECT_EQ(rig.ads.Shows(Kind::RewardedInterstitial), shownBefore + 1);
        EXPECT_FALSE(Shown("Group_Fail/time_ad"));

        FinishAd();
        if (watched) {
            EXPECT_EQ(answers, std::vector<MessageResult>{MessageResult::ADOk});
            EXPECT_FALSE(rig.Profile().m_videoview_result_Rewardedinterstitial);
            EXPECT_EQ(Events(), std::vector<std::string>{"result_continue_count"});
        } else {
            EXPECT_TRUE(answers.empty());
            EXPECT_TRUE(offer->IsOpened());
            EXPECT_FALSE(offer->Countdown().IsRunning());
            offer->OnClickClose();
        }
        // The next interstitial, loaded after this one closed.
        ASSERT_TRUE(rig.ads.CompleteLoad(Kind::RewardedInterstitial));
        answers.clear();
        analytics.calls.clear();
    }
}

TEST_F(OfferTest, TheCountdownHoldsWhileAnAppOpenAdIsOnScreen) {
    AdMgr& ads = *AdMgr::Instance();
    Open(0, 0, false);
    ui::StepSeconds(1.5f);
    ads.isShowingAd = true;
    ui::StepSeconds(10.0f);
    EXPECT_EQ(Text("Group_Fail/time_ad/Label"), "4");
    EXPECT_EQ(rig.ads.Shows(Kind::RewardedInterstitial), 0);
    ads.isShowingAd = false;
    ui::StepSeconds(3.4f);
    EXPECT_EQ(rig.ads.Shows(Kind::RewardedInterstitial), 0);
    ui::StepSeconds(0.2f);
    EXPECT_EQ(rig.ads.Shows(Kind::RewardedInterstitial), 1);
}

}  // namespace
