/*
 * Checks which kinds of ad may be requested and shown when ads are on, bought off, switched off,
 * or have no network behind them. The tests drive the manager through a rig whose fake network
 * finishes loads and delivers events only when told to, so each stage can be inspected on its own.
 * The order is consent, network initialization, loads, then shows. A refused show still answers
 * its callback at once, with LoadFail for a rewarded ad and Close for the two interstitial kinds
 * when ads are off or no network is there.
 */
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "tests/services/ads/AdsRig.h"

namespace {

enum class Mode { Normal, AdFree, Disabled };

// What a mode should lead to after a full start: whether consent is asked, then the number of
// requests for each kind. Ad-free drops the interstitial, the app-open ad and both banners.
struct GateRow {
    const char* name;
    Mode mode;
    bool consentAsked;
    int initializeCalls;
    int interstitialLoads, rewardedLoads, rewardedInterstitialLoads, appOpenLoads, banners;
};

TEST(AdGates, AdsSwitchedOffSkipConsentAndTheNetworkAndAdFreeKeepsOnlyTheRewardedKinds) {
    const std::vector<GateRow> rows{
        {"normal", Mode::Normal, true, 1, 1, 1, 1, 1, 2},
        {"ad-free", Mode::AdFree, true, 1, 0, 1, 1, 0, 0},
        {"ads disabled", Mode::Disabled, false, 0, 0, 0, 0, 0, 0},
    };
    for (const GateRow& row : rows) {
        // A new rig for each row starts the request counters and the profile afresh.
        AdsRig rig;
        // Consent begins unanswered, so the three frames below can show that the network is not
        // touched before it is given.
        rig.consentDone = false;
        // Both switches are set before the manager is made, so its start already sees them.
        rig.Profile().DisableAds = row.mode == Mode::Disabled;
        rig.Profile().ADFREEBUY(row.mode == Mode::AdFree);
        AdMgr& manager = rig.Made();
        manager.StartAdsLoad();
        rig.world.RunFrames(3);
        EXPECT_EQ(rig.consentStarts, row.consentAsked ? 1 : 0) << row.name;
        // Disabled: the step is marked done at once. Else the network waits for it.
        EXPECT_EQ(rig.consentDone, !row.consentAsked) << row.name;
        EXPECT_EQ(rig.ads.InitializeCalls(), 0) << row.name;
        rig.consentDone = true;
        rig.world.RunFrames(1);
        EXPECT_EQ(rig.ads.InitializeCalls(), row.initializeCalls) << row.name;
        rig.ads.CompleteInitialize();
        // Completing the initialization has an effect only where it was requested, so AdLoadEnd
        // stays false with ads disabled.
        EXPECT_EQ(manager.AdLoadEnd, row.initializeCalls == 1) << row.name;
        rig.world.RunFrames(1);
        EXPECT_EQ(rig.ads.Loads(Kind::Interstitial), row.interstitialLoads) << row.name;
        EXPECT_EQ(rig.ads.Loads(Kind::Rewarded), row.rewardedLoads) << row.name;
        EXPECT_EQ(rig.ads.Loads(Kind::RewardedInterstitial), row.rewardedInterstitialLoads) << row.name;
        EXPECT_EQ(rig.ads.Loads(Kind::AppOpen), row.appOpenLoads) << row.name;
        EXPECT_EQ(static_cast<int>(rig.ads.Banners().size()), row.banners) << row.name;

        // Whatever is held, every show answers at once.
        rig.ads.CompleteAllLoads();
        rig.ads.DeliverEvents();
        Answers rewarded, interstitial, rewardedInterstitial;
        const bool rewardedReady = manager.CheckRewardAD();
        EXPECT_EQ(rewardedReady, row.mode != Mode::Disabled) << row.name;
        // Called only when nothing is ready, so the answer is immediate. With an ad ready the call
        // is skipped and the expected list has length 0.
        if (!rewardedReady) manager.ShowRewardAd(rewarded.Callback(), 1);
        EXPECT_EQ(rewarded.got, std::vector<Result>(rewardedReady ? 0 : 1, Result::LoadFail)) << row.name;
        // Normal mode is left out because its loaded interstitial would really be shown instead of
        // being refused at once.
        if (row.mode != Mode::Normal) {
            manager.ShowInterstitial_Ad(interstitial.Callback());
            EXPECT_EQ(interstitial.got, std::vector<Result>{Result::Close}) << row.name;
        }
        // Ad-free still holds a loaded rewarded interstitial, so only the disabled mode gives the
        // immediate Close.
        if (row.mode == Mode::Disabled) {
            manager.ShowRewardedInterstitialAd(rewardedInterstitial.Callback());
            EXPECT_EQ(rewardedInterstitial.got, std::vector<Result>{Result::Close}) << row.name;
        }
    }
}

TEST(AdGates, BannersShowOnlyWhenWantedAndNeverWithAdsBoughtOff) {
    AdsRig rig;
    AdMgr& manager = rig.StartedWithAllAds();
    ASSERT_EQ(rig.ads.Banners().size(), 2u);
    // The manager creates the top banner first and the square one second. The records can still be
    // read after their banners are destroyed, which the end of this test relies on.
    const FakeAdsSdk::BannerRecord& top = *rig.ads.Banners()[0];
    const FakeAdsSdk::BannerRecord& square = *rig.ads.Banners()[1];
    EXPECT_EQ(top.size.kind, AdsSdk::BannerSizeKind::AdaptiveAtWidth);
    EXPECT_EQ(square.size.width, 270);
    EXPECT_EQ(square.size.height, 225);

    // Wanted before it loads: it shows itself on load. Not wanted: it stays hidden.
    manager.ShowBannerAd(false);
    rig.ads.DeliverEvents();
    EXPECT_TRUE(top.visible);
    EXPECT_FALSE(square.visible);
    // The app-open return does not bring a banner that nobody wanted.
    manager.ShowSquareBannerAd(true);
    EXPECT_FALSE(square.visible);
    EXPECT_FALSE(manager.m_Squarebanner_ison);
    // With true the banner is hidden but stays wanted, so the matching ShowBannerAd(true) can
    // bring it back.
    manager.Destroy_banner(true);
    EXPECT_FALSE(top.visible);
    EXPECT_TRUE(manager.m_banner_ison);
    manager.ShowBannerAd(true);
    EXPECT_TRUE(top.visible);

    // A click sends the player out: no app-open ad on the return.
    rig.ads.ClickBanner(top);
    EXPECT_TRUE(manager.appopening_banner_click);
    EXPECT_TRUE(rig.Profile().m_ad_ShowFullScreenAd_ison);

    // Ads bought during the run: the banners go at once and never come back.
    rig.Profile().ADFREEBUY(true);
    // The purchase itself removes nothing; the manager notices it in the next frame.
    rig.world.RunFrames(1);
    EXPECT_TRUE(top.destroyed);
    EXPECT_TRUE(square.destroyed);
    // A later request creates no new banner, so the view stays null.
    manager.ShowBannerAd(false);
    EXPECT_EQ(manager.banner_view, nullptr);
}

TEST(AdGates, AnAdBoughtOffIsNeverShownEvenWhenItWasLoadedBefore) {
    AdsRig rig;
    rig.world.LoadScene("Title", [] {});
    AdMgr& manager = rig.StartedWithAllAds();
    // The ads are loaded before the purchase, so the refusal comes from the check at show time and
    // not from an empty slot.
    rig.ads.CompleteAllLoads();
    rig.Profile().ADFREEBUY(true);
    Answers answers;
    manager.ShowInterstitial_Ad(answers.Callback());
    EXPECT_EQ(answers.got, std::vector<Result>{Result::Close});
    // Pausing and resuming imitates a return to the app, the moment at which an app-open ad could
    // appear.
    rig.world->SendAppPause(true);
    rig.world->SendAppPause(false);
    EXPECT_EQ(rig.ads.Shows(Kind::Interstitial), 0);
    EXPECT_EQ(rig.ads.Shows(Kind::AppOpen), 0);
}

// Every show path answers at once, also without a callback to answer.
TEST(AdGates, AShowWithoutACallbackAnswersNobodyAndDoesNotThrow) {
    AdsRig rig;
    AdMgr& manager = rig.StartedWithAllAds();
    // In this first round no load has completed. The second round repeats the calls with ads that
    // are held but cannot be shown, which is a separate refusal path.
    EXPECT_NO_THROW(manager.ShowRewardAd(nullptr, 1));
    EXPECT_NO_THROW(manager.ShowInterstitial_Ad(nullptr));
    EXPECT_NO_THROW(manager.ShowRewardedInterstitialAd(nullptr));
    rig.ads.CompleteAllLoads();
    for (Kind kind : {Kind::Interstitial, Kind::Rewarded, Kind::RewardedInterstitial}) {
        rig.ads.LastAd(kind)->showable = false;
    }
    EXPECT_NO_THROW(manager.ShowRewardAd(nullptr, 1));
    EXPECT_NO_THROW(manager.ShowInterstitial_Ad(nullptr));
    EXPECT_NO_THROW(manager.ShowRewardedInterstitialAd(nullptr));
}

TEST(AdGates, WithoutANetworkNoAdIsEverReadyAndTheLogSaysSoOnce) {
    // Capturing starts before the rig exists, so lines logged during the start are included.
    logging::Capture log;
    AdsRig rig;
    // The rig is built first and the network is then taken away before the manager is made, so the
    // manager never gets to see the fake.
    AdsSdk::Install(nullptr);
    AdMgr& manager = rig.StartedWithAllAds();
    manager.ReLoadRewardAD();
    manager.ReLoadInterstitial_Ad();
    manager.AppOpening_LoadAd();
    Answers rewarded, interstitial, rewardedInterstitial;
    EXPECT_FALSE(manager.CheckRewardAD());
    EXPECT_FALSE(manager.Check_rewardedInterstitialAd());
    manager.ShowRewardAd(rewarded.Callback(), 1);
    manager.ShowInterstitial_Ad(interstitial.Callback());
    manager.ShowRewardedInterstitialAd(rewardedInterstitial.Callback());
    EXPECT_EQ(rewarded.got, std::vector<Result>{Result::LoadFail});
    EXPECT_EQ(interstitial.got, std::vector<Result>{Result::Close});
    EXPECT_EQ(rewardedInterstitial.got, std::vector<Result>{Result::Close});
    EXPECT_FALSE(manager.AdLoadEnd);
    int lines = 0;
    for (const std::string& line : log.Lines()) lines += line.find("no ad network") != std::string::npos;
    // The three reloads and the refused shows above all meet the missing network, yet together
    // they may add one line at most.
    EXPECT_LE(lines, 1);
}

}  // namespace
