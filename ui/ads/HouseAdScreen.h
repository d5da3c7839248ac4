#pragma once
// HouseAdScreen: the screen side of the desktop ad network. It draws the game's house ads on the
// current UI root: one full-screen ad at a time (HouseAdPanel) and the two banners
// (HouseBannerView). Kept across scene loads: a banner that is wanted is made again on the new
// scene's root, and a full-screen ad that goes with its scene counts as closed.
//
// The network is handed a HouseAdScreen::Presenter, a plain object that reaches the screen while it
// lives: the network and its ads may outlive the engine's objects at the end of a run.
//
//   HouseAdScreen::Presenter houseAds;                      // the app's wiring
//   HouseAdNetwork network(houseAds, HouseAdNetwork::Config::FromSettings(settings::Current()));

#include <array>
#include <functional>

#include "core/Singleton.h"
#include "platform/engine/Ref.h"
#include "services/ads/desktop/HouseAdPresenter.h"

class HouseAdPanel;
class HouseBannerView;

class HouseAdScreen : public Singleton<HouseAdScreen> {
public:
    // Shows through the screen (made when first needed); takes down only while it lives.
    class Presenter : public HouseAdPresenter {
    public:
        bool ShowFullScreen(FullScreenAd ad) override;
        void RemoveFullScreen() override;
        void ShowBanner(HouseBannerFormat format, std::function<void()> onClicked) override;
        void HideBanner(HouseBannerFormat format) override;
    };

    void OnCreate() override;
    void OnFrame() override;

    // As HouseAdPresenter says.
    bool ShowFullScreen(HouseAdPresenter::FullScreenAd ad);
    void RemoveFullScreen();
    void ShowBanner(HouseBannerFormat format, std::function<void()> onClicked);
    void HideBanner(HouseBannerFormat format);

    // What is on screen now (nullptr when nothing).
    HouseAdPanel* FullScreenShown() const { return fullScreen.Get(); }
    HouseBannerView* BannerShown(HouseBannerFormat format) const;

private:
    struct Banner {
        bool wanted = false;
        std::function<void()> onClicked;
        engine::Ref<HouseBannerView> view;
    };
    // Makes a wanted banner on the current root when it has none there.
    void Refresh(Banner& banner, HouseBannerFormat format);
    Banner& Slot(HouseBannerFormat format);

    engine::Ref<HouseAdPanel> fullScreen;
    std::array<Banner, 2> banners;
};
