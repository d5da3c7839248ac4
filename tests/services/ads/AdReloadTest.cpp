/*
 * Checks when a reload replaces the ad already held and when it leaves things alone. A table
 * crosses the state of the held ad with the four kinds and counts the loads and destroys that a
 * single reload call makes. Two further tests follow a shown ad until its replacement, since a
 * spent ad stays held until then. Age comes from the rig's clock, which moves only when a test
 * advances it.
 */
#include <functional>
#include <string>
#include <vector>

#include "tests/services/ads/AdsRig.h"

namespace {

// Aged is a loaded ad that only grows older, None is a load that failed, and Loading is a request
// still unanswered when the reload comes.
enum class Held { Aged, NotShowable, None, Loading };

struct Row {
    const char* name;
    Held held;
    int ageMinutes;
    bool adFree;      // bought after the ad had come
    bool disableAds;  // set by the version check before the start
};

// Changes caused by the reload call alone, not totals since the start.
struct Expected {
    int loads;
    int destroys;
};

void Reload(AdMgr& manager, Kind kind) {
    switch (kind) {
        case Kind::Interstitial: manager.ReLoadInterstitial_Ad(); break;
        case Kind::Rewarded: manager.ReLoadRewardAD(); break;
        case Kind::RewardedInterstitial: manager.ReLoadRewardedInterstitialAd(); break;
        case Kind::AppOpen: manager.AppOpening_LoadAd(); break;
    }
}

// Loads and destroys of `kind` that one reload call makes, from the state the row describes.
Expected RunRow(const Row& row, Kind kind) {
    AdsRig rig;
    rig.Profile().DisableAds = row.disableAds;
    AdMgr& manager = rig.StartedWithAllAds();
    // The refusal must be in place before the load completes; the load then fails and leaves the
    // slot empty.
    if (row.held == Held::None) rig.ads.SetFills(kind, false);
    if (row.held != Held::Loading) rig.ads.CompleteLoad(kind);
    if (row.held == Held::NotShowable) rig.ads.LastAd(kind)->showable = false;
    // The clock moves after the load has completed, so these minutes become the age of the held
    // ad.
    rig.AdvanceMinutes(row.ageMinutes);
    rig.Profile().ADFREEBUY(row.adFree);
    // Fills are allowed again so that the refusal belongs to the first load only.
    rig.ads.SetFills(kind, true);
    // The start has already made requests, so both counters are read here and subtracted
    // afterwards.
    const int loads = rig.ads.Loads(kind);
    const int destroys = rig.ads.Destroys(kind);
    Reload(manager, kind);
    return {rig.ads.Loads(kind) - loads, rig.ads.Destroys(kind) - destroys};
}

TEST(AdReload, AHeldAdIsKeptOnlyWhileShowableAndYoungerThanFiftyMinutes) {
    // The limit falls between the first two rows: at 49 minutes the ad is kept (0 loads, 0
    // destroys), at exactly 50 it is replaced (1, 1). An empty slot loads without a destroy (1,
    // 0), and a pending request is not doubled (0, 0).
    const std::vector<Row> rows{
        {"49 min", Held::Aged, 49, false, false},        {"50 min", Held::Aged, 50, false, false},
        {"55 min", Held::Aged, 55, false, false},        {"not showable", Held::NotShowable, 1, false, false},
        {"none", Held::None, 0, false, false},           {"loading", Held::Loading, 0, false, false},
        {"ad-free, 55 min", Held::Aged, 55, true, false}, {"ads disabled", Held::None, 0, false, true},
    };
    // The column order of the table below must match this order, since k indexes both.
    const Kind kinds[] = {Kind::Interstitial, Kind::Rewarded, Kind::RewardedInterstitial, Kind::AppOpen};
    // Per row: interstitial, rewarded, rewarded interstitial, app-open. Buying ads off stops the
    // interstitial and the app-open ad only.
    const std::vector<std::vector<Expected>> expected{
        {{0, 0}, {0, 0}, {0, 0}, {0, 0}}, {{1, 1}, {1, 1}, {1, 1}, {1, 1}}, {{1, 1}, {1, 1}, {1, 1}, {1, 1}},
        {{1, 1}, {1, 1}, {1, 1}, {1, 1}}, {{1, 0}, {1, 0}, {1, 0}, {1, 0}}, {{0, 0}, {0, 0}, {0, 0}, {0, 0}},
        {{0, 0}, {1, 1}, {1, 1}, {0, 0}}, {{0, 0}, {0, 0}, {0, 0}, {0, 0}},
    };
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (int k = 0; k < 4; ++k) {
            const Expected got = RunRow(rows[r], kinds[k]);
            EXPECT_EQ(got.loads, expected[r][k].loads) << rows[r].name << ", kind " << k;
            EXPECT_EQ(got.destroys, expected[r][k].destroys) << rows[r].name << ", kind " << k;
        }
    }
}

TEST(AdReload, AnInterstitialLoadedFiftyFiveMinutesAgoStillShows) {
    AdsRig rig;
    AdMgr& manager = rig.StartedWithAllAds();
    rig.ads.CompleteLoad(Kind::Interstitial);
    // Past the 50 minutes at which a reload would replace the ad. Age counts only there; a show
    // does not check it.
    rig.AdvanceMinutes(55);
    Answers answers;
    manager.ShowInterstitial_Ad(answers.Callback());
    EXPECT_EQ(rig.ads.Shows(Kind::Interstitial), 1);
    EXPECT_TRUE(rig.Profile().m_ad_ShowInterstitial_ison);
    // The ad is on screen until the events are delivered; only then does the callback get Close
    // and the full-screen flag fall.
    rig.ads.DeliverEvents();
    EXPECT_EQ(answers.got, std::vector<Result>{Result::Close});
    EXPECT_FALSE(rig.Profile().m_ad_ShowFullScreenAd_ison);
    // Spent but held until the next reload replaces it.
    Answers again;
    manager.ShowInterstitial_Ad(again.Callback());
    // The spent ad still fills the slot but cannot be shown twice, so the answer is LoadFail.
    EXPECT_EQ(again.got, std::vector<Result>{Result::LoadFail});
    manager.ReLoadInterstitial_Ad();
    EXPECT_EQ(rig.ads.Destroys(Kind::Interstitial), 1);
}

TEST(AdReload, TheRewardedInterstitialShownIsDestroyedWhenTheNextOneReplacesIt) {
    AdsRig rig;
    // The plain start is enough, because it already requests this kind.
    AdMgr& manager = rig.Started();
    rig.ads.CompleteLoad(Kind::RewardedInterstitial);
    // Kept so that its destroyed flag can be read after the manager has moved on to the next ad.
    const auto shown = rig.ads.LastAd(Kind::RewardedInterstitial);
    ASSERT_TRUE(manager.Check_rewardedInterstitialAd());
    Answers answers;
    manager.ShowRewardedInterstitialAd(answers.Callback());
    rig.ads.DeliverEvents();
    EXPECT_EQ(answers.got, std::vector<Result>{Result::Close});
    // The callback reports only Close; that the video was watched is recorded in the profile.
    EXPECT_TRUE(rig.Profile().m_videoview_result_Rewardedinterstitial);
    EXPECT_FALSE(manager.Check_rewardedInterstitialAd());
    // The show leads to the next request by itself, with no reload call from the test. Until that
    // load completes, the check above reports nothing ready.
    ASSERT_EQ(rig.ads.PendingLoads(Kind::RewardedInterstitial), 1);
    rig.ads.CompleteLoad(Kind::RewardedInterstitial);
    EXPECT_TRUE(shown->destroyed);
    EXPECT_EQ(rig.ads.Destroys(Kind::RewardedInterstitial), 1);
    EXPECT_TRUE(manager.Check_rewardedInterstitialAd());
}

}  // namespace
