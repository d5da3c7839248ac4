#pragma once
// FakeAdsSdk: an ad network for tests. Loads succeed or fail by script; completions and events wait
// until the test delivers them (or, with answerOnMainLoop, are posted to the main loop at once, as a
// real network answers). Showing an ad queues its opened, earned (rewarded kinds, when watched to
// the end) and closed events. It counts loads, shows and destroys per kind.
//
//   FakeAdsSdk ads;            // installs itself, uninstalls when it ends
//   ads.SetFills(FakeAdsSdk::Kind::Rewarded, false);
//   manager->ReLoadRewardAD(); ads.CompleteLoad(FakeAdsSdk::Kind::Rewarded);

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "services/ads/AdsSdk.h"

struct FakeAdsState;

class FakeAdsSdk : public AdsSdk {
public:
    using Kind = FullScreenKind;
    static constexpr int kKinds = 4;

    // What the test sees of a banner the network made; it outlives the view itself.
    struct BannerRecord {
        std::string unitId;
        BannerSize size;
        int loads = 0;
        bool visible = false;
        bool destroyed = false;
        AdsSdk::BannerView* view = nullptr;  // nullptr once the view is freed
    };

    // A full-screen ad of the fake.
    class Ad : public FullScreenAd, public std::enable_shared_from_this<Ad> {
    public:
        Ad(Kind kind, std::shared_ptr<FakeAdsState> state) : kind(kind), state(std::move(state)) {}
        bool CanShow() const override { return showable && !destroyed && shows == 0; }
        void Show(std::function<void()> onEarned) override;
        void Destroy() override;

        const Kind kind;
        bool showable = true;  // a test can make it unshowable (expired by the network)
        bool destroyed = false;
        int shows = 0;

    private:
        std::shared_ptr<FakeAdsState> state;
    };

    FakeAdsSdk();
    ~FakeAdsSdk() override;
    FakeAdsSdk(const FakeAdsSdk&) = delete;
    FakeAdsSdk& operator=(const FakeAdsSdk&) = delete;

    void Initialize(std::function<void()> onComplete) override;
    std::unique_ptr<BannerView> CreateBanner(std::string_view unitId, BannerSize size) override;
    void Load(Kind kind, std::string_view unitId, LoadCompletion completion) override;

    // ---- Script ----
    // Loads of `kind` that answer from now on bring an ad (the default) or fail.
    void SetFills(Kind kind, bool fills);
    // A shown rewarded ad is watched to the end (the default) or closed before the reward.
    void SetWatchedToEnd(bool watched);
    // Every answer and event is posted to the main loop at once instead of waiting for the test.
    void SetAnswerOnMainLoop(bool onMainLoop);

    // ---- Delivery ----
    // Runs the waiting Initialize completion; false when none waits.
    bool CompleteInitialize();
    int PendingLoads(Kind kind) const;
    // The oldest waiting load of `kind` answers by the script; false when none waits.
    bool CompleteLoad(Kind kind);
    void CompleteAllLoads();
    int PendingEvents() const;
    // Runs the oldest queued event (a banner's loaded, an ad's opened, earned, closed, clicked).
    bool DeliverEvent();
    void DeliverEvents();
    // The player clicks an ad on screen (queued like its other events) or a banner (raised now).
    void Click(Ad& ad);
    void ClickBanner(const BannerRecord& banner);

    // ---- What happened ----
    int InitializeCalls() const;
    int Loads(Kind kind) const;
    int Shows(Kind kind) const;
    int Destroys(Kind kind) const;
    // The latest ad made of `kind`, or nullptr.
    std::shared_ptr<Ad> LastAd(Kind kind) const;
    const std::vector<std::shared_ptr<BannerRecord>>& Banners() const;

private:
    std::shared_ptr<FakeAdsState> state;
};
