/*
 * Sends the player out of the app and back with pairs of SendAppPause calls and counts how often
 * the app-open ad is shown. The ad service is a fake that answers when told to: CompleteAllLoads
 * ends the waiting loads, and DeliverEvent or DeliverEvents brings the opened and closed events,
 * so a test can look at the manager between two steps. One test walks a table of trips, one
 * follows a banner click over several trips, and one counts load requests.
 */
#include <string>
#include <vector>

#include "tests/services/ads/AdsRig.h"

namespace {

// One trip and whether the ad must show after it. Each refused row differs from the plain Title
// row in a single condition, so a failing row points at that condition.
struct TripRow {
    const char* name;
    const char* scene;
    bool fullScreenAdUp;  // a full-screen ad (or the shop) sent the player out
    bool bannerClick;
    bool shareClick;
    bool appOpenOnScreen;  // the app-open ad itself was up when the app went to the background
    bool adHeld;
    bool production;
    bool shown;
};

TEST(AppOpenAd, AReturnAfterAPlainTripShowsItAndHidesTheBannerUntilItCloses) {
    const std::vector<TripRow> rows{
        {"plain trip, Title", "Title", false, false, false, false, true, false, true},
        {"plain trip, Game", "Game", false, false, false, false, true, false, true},
        {"start scene", "Start", false, false, false, false, true, false, false},
        {"full-screen ad up", "Title", true, false, false, false, true, false, false},
        {"banner click", "Title", false, true, false, false, true, false, false},
        {"share sheet", "Title", false, false, true, false, true, false, false},
        {"app-open ad up", "Title", false, false, false, true, true, false, false},
        {"no ad held", "Title", false, false, false, false, false, false, false},
        {"production", "Title", false, false, false, false, true, true, false},
    };
    for (const TripRow& row : rows) {
        AdsRig rig;
        AdMgr& manager = rig.StartedWithAllAds();
        rig.world.LoadScene(row.scene, [] {});
        // The manager was made before the scene load and must still be the same object after it,
        // or the reference used below would dangle.
        ASSERT_EQ(AdMgr::Instance(), &manager) << "kept across scene loads";
        manager.appopening_isProduction = row.production;
        // Has to come before the loads complete: the waiting app-open load then ends without an
        // ad.
        if (!row.adHeld) rig.ads.SetFills(Kind::AppOpen, false);
        rig.ads.CompleteAllLoads();
        manager.ShowBannerAd(false);
        rig.ads.DeliverEvents();
        const FakeAdsSdk::BannerRecord& banner = *rig.ads.Banners()[0];
        // The banner must be up before the trip, otherwise the later check that it was hidden
        // would prove nothing.
        ASSERT_TRUE(banner.visible) << row.name;
        if (row.fullScreenAdUp) rig.Profile().m_ad_ShowFullScreenAd_ison = true;
        if (row.bannerClick) rig.ads.ClickBanner(banner);
        manager.isShowingAd = row.appOpenOnScreen;

        rig.world->SendAppPause(true);
        // Raised after the pause has been handled, so it is the return that has to notice it.
        if (row.shareClick) manager.appopening_share_click = true;
        rig.world->SendAppPause(false);

        EXPECT_EQ(rig.ads.Shows(Kind::AppOpen), row.shown ? 1 : 0) << row.name;
        // The return clears this flag in the clicked row too, so a block that outlasts one return
        // cannot rest on it.
        EXPECT_FALSE(manager.appopening_banner_click) << row.name;
        if (!row.shown) {
            EXPECT_TRUE(banner.visible) << row.name;
            continue;
        }
        EXPECT_FALSE(manager.appopening_share_click) << row.name;
        // Hidden by the show itself, before the opened event has been delivered.
        EXPECT_FALSE(banner.visible) << row.name;
        rig.ads.DeliverEvent();  // opened
        EXPECT_TRUE(manager.isShowingAd) << row.name;
        rig.ads.DeliverEvents();  // closed
        EXPECT_TRUE(banner.visible) << row.name;
        EXPECT_FALSE(manager.isShowingAd) << row.name;
        EXPECT_FALSE(manager.appopening_isShowing) << row.name;
        EXPECT_FALSE(manager.appopening_banner_to_on) << row.name;
        // The closed ad is destroyed once and its pointer cleared. The pointer stays null here
        // because the follow-up load is left waiting.
        EXPECT_EQ(manager.appopeningad, nullptr) << row.name;
        EXPECT_EQ(rig.ads.Destroys(Kind::AppOpen), 1) << row.name;
        // The next one loads at once.
        EXPECT_EQ(rig.ads.PendingLoads(Kind::AppOpen), 1) << row.name;
    }
}

TEST(AppOpenAd, AfterABannerClickNoReturnShowsItUntilAFullScreenAdHasClosed) {
    AdsRig rig;
    rig.world.LoadScene("Title", [] {});
    AdMgr& manager = rig.StartedWithAllAds();
    rig.ads.CompleteAllLoads();
    rig.ads.DeliverEvents();
    rig.ads.ClickBanner(*rig.ads.Banners()[0]);
    // Two trips, because one could not tell a block for a single return from one that lasts.
    for (int trip = 0; trip < 2; ++trip) {
        rig.world->SendAppPause(true);
        rig.world->SendAppPause(false);
    }
    EXPECT_EQ(rig.ads.Shows(Kind::AppOpen), 0);
    manager.ShowInterstitial_Ad(nullptr);
    // Delivers the interstitial's open and close, and the close is what lifts the block.
    rig.ads.DeliverEvents();
    rig.world->SendAppPause(true);
    rig.world->SendAppPause(false);
    // Counts all three trips: 0 after the first two, 1 after the last.
    EXPECT_EQ(rig.ads.Shows(Kind::AppOpen), 1);
}

TEST(AppOpenAd, RepeatedLoadRequestsWhileOneIsLoadingStartNoSecondLoad) {
    AdsRig rig;
    AdMgr& manager = rig.StartedWithAllAds();
    ASSERT_EQ(rig.ads.PendingLoads(Kind::AppOpen), 1);
    manager.AppOpening_LoadAd();
    manager.AppOpening_LoadAd();
    EXPECT_EQ(rig.ads.Loads(Kind::AppOpen), 1);
    rig.ads.CompleteLoad(Kind::AppOpen);
    EXPECT_NE(manager.appopeningad, nullptr);
    // With an ad already held, a request starts no load either, so the count stays at 1.
    manager.AppOpening_LoadAd();
    EXPECT_EQ(rig.ads.Loads(Kind::AppOpen), 1);
}

}  // namespace
