#pragma once
// HouseAdNetwork: the ad network of the desktop game. Its ads are the game's own house ads, drawn
// by a HouseAdPresenter (the screens' HouseAdScreen in the game, a fake in tests). It behaves as a
// phone's network does as far as the ad manager can tell: every load takes a while and may find no
// ad, a rewarded video pays only when watched to the end, and every completion and event reaches
// the game on the main loop (posted through engine::MainLoopDispatcher, never inside the call that
// caused it).
//
// Settings (group "ads.desktop"): fillRate (1): the share of loads that find an ad, 0..1; 0 makes
// every load fail, so the "no ad ready" paths can be tried by hand. The shares are dealt out
// evenly, not drawn by chance (0.5 fills every second load), so a run can be repeated.
// loadDelaySeconds (1): real seconds a load takes. rewardedSeconds (5): the rewarded videos' length.

#include <memory>
#include <string>
#include <string_view>

#include "services/ads/AdsSdk.h"
#include "services/ads/desktop/HouseAdPresenter.h"

namespace settings {
class Settings;
}

class HouseAdNetwork : public AdsSdk {
public:
    struct Config {
        float fillRate = 1.0f;
        float loadDelaySeconds = 1.0f;
        float rewardedSeconds = 5.0f;

        // Out-of-range values are logged and brought into range.
        static Config FromSettings(const settings::Settings& source);
    };

    HouseAdNetwork(HouseAdPresenter& presenter, Config config);
    ~HouseAdNetwork() override;

    void Initialize(std::function<void()> onComplete) override;
    std::unique_ptr<BannerView> CreateBanner(std::string_view unitId, BannerSize size) override;
    void Load(FullScreenKind kind, std::string_view unitId, LoadCompletion completion) override;

    const Config& Configuration() const { return config; }

    // What the network shares with its ads: the presenter, the settings and the fill. Cut off when
    // the network goes, so its ads and pending answers outlive it harmlessly.
    struct Shared;

private:
    Config config;
    std::shared_ptr<Shared> shared;
};
