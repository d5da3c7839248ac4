#pragma once
// HouseAdScreen: the screen side of the desktop ad network. It draws the game's house ads on the
// current UI root: one full-screen ad at a time (HouseAdPanel) and the two banners
// (HouseBannerView). Kept across scene loads: a banner that is wanted is made again on the new
// scene's root, and a full-screen ad that goes with its scene counts as closed.
//
//   HouseAdNetwork network(*HouseAdScreen::Instance());   // the app's wiring

#include <array>
#include <functional>

#include "core/Singleton.h"
#include "platform/engine/Ref.h"
#include "services/ads/desktop/HouseAdPresenter.h"

class HouseAdPanel;
class HouseBannerView;

class HouseAdScreen : public Singleton<HouseAdScreen>, public HouseAdPresenter {
public:
    void OnCreate() override;
    void OnFrame() override;

    bool ShowFullScreen(FullScreenAd ad) override;
    void RemoveFullScreen() override;
    void ShowBanner(HouseBannerFormat format, std::function<void()> onClicked) override;
    void HideBanner(HouseBannerFormat format) override;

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
