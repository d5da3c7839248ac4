/*
 * Keeps the wish for a banner apart from the view that shows it. Showing and hiding change the
 * slot's wish, and a check on each frame makes the view again whenever the current UI root has
 * none. The full-screen ad has no such wish: once its panel is gone, it stays gone. The presenter
 * forwards to this screen.
 */
#include "ui/ads/HouseAdScreen.h"

#include <utility>

#include "platform/engine/Object.h"
#include "platform/log/Log.h"
#include "platform/ui/UIRoot.h"
#include "ui/ads/HouseAdPanel.h"
#include "ui/ads/HouseBannerView.h"

namespace {

// The first root in the list counts as the current one; there may be none.
ui::UIRoot* CurrentRoot() {
    const auto& roots = ui::UIRoot::List();
    return roots.empty() ? nullptr : roots.front();
}

// Accepts an empty reference and a view already destroyed with its scene.
void DestroyView(engine::Ref<HouseBannerView>& view) {
    if (view && !view->GetObject()->IsDestroyed()) engine::Destroy(view->GetObject());
    view = nullptr;
}

}  // namespace

void HouseAdScreen::OnCreate() { engine::KeepAcrossScenes(GetObject()); }

void HouseAdScreen::OnFrame() {
    Refresh(Slot(HouseBannerFormat::Top), HouseBannerFormat::Top);
    Refresh(Slot(HouseBannerFormat::Square), HouseBannerFormat::Square);
}

bool HouseAdScreen::Presenter::ShowFullScreen(FullScreenAd ad) { return Instance()->ShowFullScreen(std::move(ad)); }

void HouseAdScreen::Presenter::RemoveFullScreen() {
    // Asks Exists first, so that taking an ad down never creates the screen.
    if (Exists()) Instance()->RemoveFullScreen();
}

void HouseAdScreen::Presenter::ShowBanner(HouseBannerFormat format, std::function<void()> onClicked) {
    Instance()->ShowBanner(format, std::move(onClicked));
}

void HouseAdScreen::Presenter::HideBanner(HouseBannerFormat format) {
    if (Exists()) Instance()->HideBanner(format);
}

bool HouseAdScreen::ShowFullScreen(HouseAdPresenter::FullScreenAd ad) {
    // A panel that has closed does not block the next ad, even if the reference still holds it.
    if (fullScreen && fullScreen->IsOpened()) {
        logging::Warning("HouseAdScreen > a full-screen ad is up already; the next one is not shown");
        return false;
    }
    ui::UIRoot* root = CurrentRoot();
    // Without a root the ad is refused and none of its callbacks run.
    if (root == nullptr) return false;
    fullScreen = HouseAdPanel::Create(*root->GetObject(), std::move(ad));
    return true;
}

void HouseAdScreen::RemoveFullScreen() {
    if (fullScreen) fullScreen->Remove();
    fullScreen = nullptr;
}

void HouseAdScreen::ShowBanner(HouseBannerFormat format, std::function<void()> onClicked) {
    Banner& banner = Slot(format);
    // Recorded before Refresh, so a banner asked for while no root exists appears once there is
    // one. Asking again keeps the standing view and replaces its handler.
    banner.wanted = true;
    banner.onClicked = std::move(onClicked);
    Refresh(banner, format);
}

void HouseAdScreen::HideBanner(HouseBannerFormat format) {
    Banner& banner = Slot(format);
    // Cleared so that the next frame does not build the banner again.
    banner.wanted = false;
    banner.onClicked = nullptr;
    DestroyView(banner.view);
}

HouseBannerView* HouseAdScreen::BannerShown(HouseBannerFormat format) const {
    return banners[format == HouseBannerFormat::Top ? 0 : 1].view.Get();
}

void HouseAdScreen::Refresh(Banner& banner, HouseBannerFormat format) {
    if (!banner.wanted) return;
    ui::UIRoot* root = CurrentRoot();
    // A view is kept only while it is alive and hangs under the current root; otherwise it is
    // dropped and rebuilt.
    if (banner.view && !banner.view->GetObject()->IsDestroyed() && root != nullptr &&
        banner.view->GetObject()->Parent() == root->GetObject()) {
        return;
    }
    DestroyView(banner.view);
    if (root == nullptr) return;
    // The click is handed on through the slot, so a later ShowBanner's handler is the one called.
    banner.view = HouseBannerView::Create(*root, format, [this, format] {
        // Calls a copy, so the handler may hide the banner, which clears the slot, while it is
        // still running.
        if (std::function<void()> clicked = Slot(format).onClicked) clicked();
    });
}

HouseAdScreen::Banner& HouseAdScreen::Slot(HouseBannerFormat format) {
    return banners[format == HouseBannerFormat::Top ? 0 : 1];
}
