#pragma once
// HouseBannerView: one house-ad banner of the game at the top of the safe area: the top banner
// across the safe width (the height a phone's adaptive banner has at that width) or the square
// banner of 270 x 225 points. Pressing it anywhere is a click: the banner reports it and opens the
// game's store page.
//
// Tree: Sprite_Background (touchable), Sprite_AdBadge, Label_Name, then the top banner's
// Sprite_Icon, Label_Tagline and Button_Play, or the square banner's Board and Button_Play.

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "services/ads/desktop/HouseAdPresenter.h"

namespace engine {
class Object;
}
namespace ui {
class UIRoot;
}

// The rectangle of a banner in its UI root's design units, centre and size.
struct BannerPlacement {
    engine::Vec2 center;
    engine::Vec2 size;
};

// Where a banner of `format` stands on `root`: at the top of the device's safe area, centred across
// it; the top banner as wide as the safe area, the square one 270 x 225 points (two design units a
// point, as on a phone 360 points wide).
BannerPlacement PlaceBanner(HouseBannerFormat format, const ui::UIRoot& root);

// The part of the safe area a banner of `format` leaves free below it on `root`, in design units:
// from the banner's lower edge down to the safe area's bottom. What a screen lays out there stays
// in view and takes its touches while the banner is up.
struct BandBelowBanner {
    float top;
    float bottom;
};
BandBelowBanner FreeBandBelow(HouseBannerFormat format, const ui::UIRoot& root);

class HouseBannerView : public engine::Component {
public:
    // Above the game's screens and popups (the pause menu shows the square banner), below the
    // loading overlays (95).
    static constexpr int kDepth = 90;

    // Builds the banner under `root` at its place.
    static HouseBannerView* Create(ui::UIRoot& root, HouseBannerFormat format, std::function<void()> onClicked);

    HouseBannerFormat Format() const { return format; }

private:
    void Build(engine::Vec2 size);
    void OnClick();

    HouseBannerFormat format = HouseBannerFormat::Top;
    std::function<void()> onClicked;
};
