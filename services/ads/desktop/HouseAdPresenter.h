#pragma once
// HouseAdPresenter: what the desktop ad network asks of the screen. The network decides which ad
// is ready and when its events go out; the presenter draws the game's own house ads and tells the
// network what the player did. The drawn one lives with the screens (ui/ads); tests use a fake.
//
// Every call and every callback runs on the main loop.

#include <functional>

enum class HouseAdFormat { Interstitial, Rewarded, RewardedInterstitial, AppOpen };
enum class HouseBannerFormat { Top, Square };

// Whether the player must watch the whole ad for its reward (the close button waits for the end).
constexpr bool IsRewardedFormat(HouseAdFormat format) {
    return format == HouseAdFormat::Rewarded || format == HouseAdFormat::RewardedInterstitial;
}

class HouseAdPresenter {
public:
    struct FullScreenAd {
        HouseAdFormat format = HouseAdFormat::Interstitial;
        // The rewarded kinds' video length in real seconds; the ad counts it down.
        float countdownSeconds = 0.0f;
        // The countdown reached its end: the video was watched to the end.
        std::function<void()> onFinished;
        // The player closed the ad, by its close button or the back key, or its screen went away.
        std::function<void()> onClosed;
        // The player pressed the ad's invitation to play.
        std::function<void()> onClicked;
    };

    virtual ~HouseAdPresenter() = default;

    // Covers the screen with the ad until the player closes it. False when it cannot be shown (no
    // screen to draw on, or another full-screen ad is up); then no callback ever runs.
    virtual bool ShowFullScreen(FullScreenAd ad) = 0;
    // Takes the ad off the screen without a callback (the network destroyed it).
    virtual void RemoveFullScreen() = 0;

    // A banner across the top of the safe area; `onClicked` runs when the player presses it.
    virtual void ShowBanner(HouseBannerFormat format, std::function<void()> onClicked) = 0;
    virtual void HideBanner(HouseBannerFormat format) = 0;
};
