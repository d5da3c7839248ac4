/*
 * Works out where a banner stands and fills that rectangle with the ad's parts. The device's safe
 * area is turned from pixels into the root's design units, the banner's size is chosen by format,
 * and its centre is set against the safe area's top. The view and the free band below it use the
 * same placement, so a screen laid out in the band meets the banner's edge exactly. The placement
 * is read once, when the view is created.
 */
#include "ui/ads/HouseBannerView.h"

#include <algorithm>
#include <string>
#include <utility>

#include "board/templates/TemplateParts.h"
#include "platform/device/DeviceFacilities.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Collider.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UIRoot.h"
#include "services/ads/AdsSdk.h"
#include "ui/ads/HouseAdCreative.h"

namespace {

using engine::Object;
using namespace template_parts;

// Design units per point: the design's 720 units span a phone 360 points wide.
constexpr float kUnitsPerPoint = 2.0f;
// A phone's anchored adaptive banner is about as high as a 320 x 50 banner scaled to its width,
// within these bounds.
constexpr float kTopBannerAspect = 50.0f / 320.0f;
// Both limits are in points. The aspect gives 50 points at a width of 320 and 90 at 576; narrower
// and wider safe areas stay at these heights.
constexpr float kTopBannerMinPoints = 50.0f;
constexpr float kTopBannerMaxPoints = 90.0f;

// The device's safe area on a UI root, in its design units about the screen's centre.
struct SafeRect {
    // Zero is the screen's centre and up is positive, so `bottom` is normally negative.
    float top;
    float bottom;
    float centreX;
    float width;
};

SafeRect SafeAreaOn(const ui::UIRoot& root) {
    const device::DeviceFacilities& facilities = device::Current();
    const device::ScreenSize screen = facilities.Screen();
    const device::SafeArea safe = facilities.GetSafeArea();
    // One scale, taken from the height, serves both axes. With an active height of 1600 on a 1080
    // x 2400 screen it is 2/3; a safe area from y = 90 to 2280, counted from the bottom, then
    // becomes -740 to 720, and its width 720.
    const float unitsPerPixel = static_cast<float>(root.ActiveHeight()) / static_cast<float>(screen.height);
    return {(safe.y + safe.height - screen.height / 2.0f) * unitsPerPixel, (safe.y - screen.height / 2.0f) * unitsPerPixel,
            (safe.x + safe.width / 2.0f - screen.width / 2.0f) * unitsPerPixel, safe.width * unitsPerPixel};
}

}  // namespace

BannerPlacement PlaceBanner(HouseBannerFormat format, const ui::UIRoot& root) {
    const SafeRect safe = SafeAreaOn(root);
    engine::Vec2 size;
    if (format == HouseBannerFormat::Square) {
        const AdsSdk::BannerSize square = AdsSdk::BannerSize::Square();
        size = {square.width * kUnitsPerPoint, square.height * kUnitsPerPoint};
    } else {
        // A safe width of 720 units is 360 points, which gives 56.25 points, or 112.5 units of
        // height.
        const float points = std::clamp(safe.width / kUnitsPerPoint * kTopBannerAspect, kTopBannerMinPoints, kTopBannerMaxPoints);
        size = {safe.width, points * kUnitsPerPoint};
    }
    // Positions are centres, hence half a height below the safe top: with a top of 720 and a
    // height of 112.5, the centre is at 663.75.
    return {{safe.centreX, safe.top - size.y / 2.0f}, size};
}

// Computed from the placement alone, so it can be asked before a banner exists. In the same
// example the band starts at 663.75 - 56.25 = 607.5.
BandBelowBanner FreeBandBelow(HouseBannerFormat format, const ui::UIRoot& root) {
    const BannerPlacement banner = PlaceBanner(format, root);
    return {banner.center.y - banner.size.y / 2.0f, SafeAreaOn(root).bottom};
}

HouseBannerView* HouseBannerView::Create(ui::UIRoot& root, HouseBannerFormat format, std::function<void()> onClicked) {
    const BannerPlacement place = PlaceBanner(format, root);
    Object* object = engine::CreateObject(format == HouseBannerFormat::Top ? "HouseBanner_Top" : "HouseBanner_Square",
                                          root.GetObject());
    object->SetLocalPosition({place.center.x, place.center.y, 0.0f});
    object->AddComponent<ui::Panel>()->SetDepth(kDepth);
    auto* view = object->AddComponent<HouseBannerView>();
    // The format must be set before Build, which chooses the layout by it.
    view->format = format;
    view->onClicked = std::move(onClicked);
    view->Build(place.size);
    return view;
}

void HouseBannerView::Build(engine::Vec2 size) {
    Object* root = GetObject();
    Object* background = house_ad::AddBackground(root, size.x, size.y, 0);
    background->AddComponent<ui::Collider>();
    // The whole background reacts to a press. The play button lies above it with a collider of its
    // own, so it is given the same handler further down.
    background->AddComponent<ui::Button>()->onClick.push_back(ui::ClickEntry::Call([this] { OnClick(); }));

    const float left = -size.x / 2.0f;
    const float top = size.y / 2.0f;
    house_ad::AddAdBadge(root, {left + 42.0f, top - 26.0f, 0.0f}, 4);
    if (format == HouseBannerFormat::Square) {
        house_ad::AddGameName(root, {0.0f, top - 62.0f, 0.0f}, 56, 3);
        // The 230 units taken off the height hold the badge and name above and the button below.
        // At 540 x 450 the board is 220 high and spans 104 to -116, and the button's upper edge is
        // at -127.
        house_ad::AddBoardScene(root, {0.0f, -6.0f, 0.0f}, size.x - 60.0f, size.y - 230.0f, 2, 2);
        Object* play = house_ad::AddPlayButton(root, "Play free", {0.0f, -top + 58.0f, 0.0f}, 260.0f, 80.0f, 36, 3);
        play->GetComponent<ui::Button>()->onClick.push_back(ui::ClickEntry::Call([this] { OnClick(); }));
        return;
    }
    const float iconSize = size.y - 36.0f;
    // The badge ends 72 units from the left edge, so an icon starting at 90 clears it.
    Object* icon = Child(root, "Sprite_Icon", {left + 90.0f + iconSize / 2.0f, 0.0f, 0.0f});
    AddSprite(icon, "brick_4", iconSize, iconSize)->SetDepth(2);
    AddSprite(Child(icon, "Ball", {iconSize * 0.22f, -iconSize * 0.22f, 0.0f}), "ball_1", iconSize * 0.4f,
              iconSize * 0.4f)->SetDepth(3);
    // The tagline is 240 wide, so a centre 120 further on starts it 20 units right of the icon.
    const float textX = left + 110.0f + iconSize + 120.0f;
    house_ad::AddGameName(root, {textX, size.y * 0.18f, 0.0f}, 40, 3);
    house_ad::AddLine(root, "Label_Tagline", "Break every brick!", {textX, -size.y * 0.22f, 0.0f}, 26, 240.0f, 3);
    Object* play = house_ad::AddPlayButton(root, "Play", {size.x / 2.0f - 100.0f, 0.0f, 0.0f}, 160.0f,
                                           std::min(76.0f, size.y - 24.0f), 32, 3);
    play->GetComponent<ui::Button>()->onClick.push_back(ui::ClickEntry::Call([this] { OnClick(); }));
}

void HouseBannerView::OnClick() {
    // The click is reported first, and opening the page afterwards uses nothing of this view.
    if (onClicked) onClicked();
    house_ad::OpenStorePage();
}
