#pragma once
// AdsSdk: the ad network as the ad manager calls it. The app installs one (the desktop network that
// draws the game's own house ads); tests install FakeAdsSdk; with none installed there are no ads.
//
// Every completion and event must reach the ad manager on the main loop: a network that answers
// from a thread of its own posts the answer through engine::MainLoopDispatcher. Raise an event
// through Raise(), and keep a reference to the ad while doing so (post a lambda holding its
// shared_ptr): the ad manager may drop its own reference, or destroy the ad, from inside the handler.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class AdsSdk {
public:
    // The handlers the ad manager sets on a banner or a full-screen ad. Empty ones are skipped.
    struct AdEvents {
        std::function<void()> loaded;   // banners only
        std::function<void()> opened;   // full-screen ads only
        std::function<void()> closed;   // full-screen ads only
        std::function<void()> clicked;
    };

    // Runs the handler when set, through a copy (the handler may replace or clear `events`).
    static void Raise(const std::function<void()>& handler) {
        if (!handler) return;
        std::function<void()> copy = handler;
        copy();
    }

    enum class BannerSizeKind {
        AdaptiveAtWidth,  // the adaptive size anchored at the top, for the current orientation, at `width`
        Fixed,            // exactly `width` x `height`
    };
    struct BannerSize {
        BannerSizeKind kind = BannerSizeKind::AdaptiveAtWidth;
        int width = 0;
        int height = 0;
        static BannerSize AdaptiveAt(int width) { return {BannerSizeKind::AdaptiveAtWidth, width, 0}; }
        static BannerSize Square() { return {BannerSizeKind::Fixed, 270, 225}; }
    };

    // A banner at the top of the screen. Created hidden; Load() asks the network for its ad.
    class BannerView {
    public:
        virtual ~BannerView() = default;
        virtual void Load() = 0;
        virtual void Show() = 0;
        virtual void Hide() = 0;
        // Removes it from the screen for good; nothing is raised afterwards.
        virtual void Destroy() = 0;
        AdEvents events;  // loaded, clicked
    };

    enum class FullScreenKind { Interstitial, Rewarded, RewardedInterstitial, AppOpen };

    // A loaded full-screen ad. Shown at most once.
    class FullScreenAd {
    public:
        virtual ~FullScreenAd() = default;
        // It can be shown now (loaded, not shown yet, not expired by the network).
        virtual bool CanShow() const = 0;
        // Puts it on screen: opened, then (rewarded kinds, watched to the end) onEarned, then closed.
        // The non-rewarded kinds get an empty onEarned.
        virtual void Show(std::function<void()> onEarned) = 0;
        // Frees what the network holds for it; nothing is raised afterwards.
        virtual void Destroy() = 0;
        AdEvents events;  // opened, closed, clicked
    };

    // The ad, or nullptr with the reason when the load failed.
    using LoadCompletion = std::function<void(std::shared_ptr<FullScreenAd> ad, const std::string& error)>;

    virtual ~AdsSdk() = default;

    // Starts the network; onComplete runs once, on the main loop, when it is ready.
    virtual void Initialize(std::function<void()> onComplete) = 0;
    virtual std::unique_ptr<BannerView> CreateBanner(std::string_view unitId, BannerSize size) = 0;
    // Loads one full-screen ad; completion runs once, on the main loop.
    virtual void Load(FullScreenKind kind, std::string_view unitId, LoadCompletion completion) = 0;
    // The consent step asks for every event on the main loop. Networks of our own always do that.
    virtual void SetRaiseEventsOnMainLoop(bool onMainLoop) { raisesEventsOnMainLoop = onMainLoop; }
    bool RaisesEventsOnMainLoop() const { return raisesEventsOnMainLoop; }

    // The installed one, or nullptr (then no ad is ever ready). Not owned.
    static AdsSdk* Installed() { return Slot(); }
    static void Install(AdsSdk* sdk) { Slot() = sdk; }

private:
    static AdsSdk*& Slot() {
        static AdsSdk* installed = nullptr;
        return installed;
    }
    bool raisesEventsOnMainLoop = false;
};
