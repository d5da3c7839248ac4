/*
 * Builds the grid of ball-skin buttons under a page, taking the codes, names and sprites from
 * BallSkin. Build makes a group for each family and BuildButton fills it, hanging the visible
 * parts under "ani" so that the select clip scales them together while the button object and its
 * collider keep their size. The price, the tick and the in-use marks are built for each button and
 * then hidden, so showing one later only means activating it.
 */
#include "ui/shop/BallSkinButtons.h"

#include <cmath>
#include <string>

#include "board/templates/TemplateParts.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Collider.h"
#include "platform/ui/Label.h"
#include "platform/ui/LocalizedLabel.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Sprite.h"
#include "ui/shop/BallSkinCatalogue.h"

namespace ball_skin_buttons {

namespace {

using engine::Object;
using namespace template_parts;

// The tile is smaller than the grid pitch of 120 by 126, which leaves gaps of 12 and 10 between
// neighbours.
constexpr float kTileWidth = 108.0f;
constexpr float kTileHeight = 116.0f;
// The balls are drawn larger than on the board, keeping the sizes' steps.
constexpr float kBallEnlargement = 1.8f;
constexpr float kBallY = 14.0f;
// The price, the tick and the in-use tag share this height, so they cover one another when shown
// together.
constexpr float kTagY = -40.0f;

ui::Sprite* Sliced(Object* object, const char* sprite, float width, float height, int depth) {
    ui::Sprite* face = AddSprite(object, sprite, width, height);
    face->SetType(ui::SpriteType::Sliced);
    face->SetDepth(depth);
    return face;
}

ui::Label* TagText(Object* object, const std::string& text, int depth) {
    ui::Label* label = AddLabel(object, text, 22, engine::Color::White());
    label->SetSize(60.0f, 28.0f);
    label->SetOverflow(ui::LabelOverflow::ShrinkContent);
    label->SetDepth(depth);
    return label;
}

// A pop: up to 1.2 and back with a small overshoot, 0.4 s.
void AddSelectClip(Object* ani) {
    auto* animation = ani->AddComponent<engine::Animation>();
    constexpr float kLength = 0.4f;
    animation->AddClip(kSelectClip, kLength, [](Object& posed, float time) {
        // Both sine terms are zero at phase 0 and 1, so the clip starts and ends at scale 1. The
        // first gives the swell, about 1.13 at its peak near a third of the way; the second turns
        // negative in the later half and pulls the scale to about 0.985 at phase 0.9.
        const float phase = time / kLength;
        const float swell = std::sin(phase * 3.14159265f) * 0.2f * (1.0f - phase) +
                            std::sin(phase * 6.2831853f) * 0.04f * phase;
        posed.SetLocalScale({1.0f + swell, 1.0f + swell, 1.0f});
    });
}

void BuildPrice(Object* ani) {
    Object* img = Child(ani, "img", {0.0f, kTagY, 0.0f});
    Sliced(img, "shop_ball_price", 88.0f, 30.0f, 3);
    AddSprite(Child(img, "carat", {-24.0f, 0.0f, 0.0f}), "icon_carat", 24.0f, 24.0f)->SetDepth(4);
    // Narrower than the 60 that TagText sets, because the carat shares the tag.
    TagText(Child(img, "Label", {10.0f, 0.0f, 0.0f}), std::to_string(BallSkin::kPrice), 4)->SetSize(46.0f, 28.0f);
}

void BuildInUse(Object* ani) {
    Object* use = Child(ani, "use");
    // The frame is 116 by 124, still within the grid pitch, and its depths 5 to 7 put it over the
    // ball, the price and the tick.
    Sliced(use, "shop_ball_use", kTileWidth + 8.0f, kTileHeight + 8.0f, 5);
    Object* tag = Child(use, "tag", {0.0f, kTagY, 0.0f});
    Sliced(tag, "shop_ball_use_tag", 92.0f, 30.0f, 6);
    Object* caption = Child(tag, "Label");
    TagText(caption, "", 7)->SetSize(80.0f, 28.0f);
    caption->AddComponent<ui::LocalizedLabel>()->key = "ball_in_use";
}

Object* BuildButton(Object* group, const BallSkin& skin, ui::ScrollView* scroll) {
    // Sizes count from 1 and are centred on zero: with five sizes, size 1 gives column -2 and x =
    // -240, size 5 gives +240.
    const float column = static_cast<float>(skin.size - 1) - (BallSkin::kSizes - 1) / 2.0f;
    Object* button = Child(group, skin.ButtonName(), {column * kColumnPitch, 0.0f, 0.0f});
    button->AddComponent<ui::Collider>()->size = {kTileWidth, kTileHeight};
    button->AddComponent<ui::Button>();
    if (scroll != nullptr) button->AddComponent<ui::DragSurface>()->scrollView = scroll;

    Object* ani = Child(button, "ani");
    AddSelectClip(ani);
    Sliced(Child(ani, "slot"), "shop_ball_slot", kTileWidth, kTileHeight, 1);
    // Rounded to whole units after enlarging: 31 pixels become 55.8 and then 56.
    const float ballPixels = std::round(static_cast<float>(skin.SpritePixels()) * kBallEnlargement);
    AddSprite(Child(ani, "ball", {0.0f, kBallY, 0.0f}), skin.SpriteName(), ballPixels, ballPixels)->SetDepth(2);
    BuildPrice(ani);
    AddSprite(Child(ani, "possession", {0.0f, kTagY, 0.0f}), "shop_ball_owned", 34.0f, 34.0f)->SetDepth(3);
    BuildInUse(ani);
    // These names must match the children created above, since Find's result is used without a
    // check.
    for (const char* mark : {"img", "possession", "use"}) ani->Find(mark)->SetActive(false);
    return button;
}

ui::ScrollView* NearestScrollView(Object& page) {
    // The search starts at the page itself and climbs its parents; with no scroll view found, the
    // buttons get no DragSurface.
    for (Object* at = &page; at != nullptr; at = at->Parent()) {
        if (auto* scroll = at->GetComponent<ui::ScrollView>()) return scroll;
    }
    return nullptr;
}

}  // namespace

void Build(Object& page) {
    ui::ScrollView* scroll = NearestScrollView(page);
    Object* contents = Child(&page, "Drag contents");
    for (int family = 0; family < BallSkin::kFamilies; ++family) {
        // Row 0 is the highest: with six families, family 0 stands at 2.5 * 126 = 315 and family 5
        // at -315.
        const float row = (BallSkin::kFamilies - 1) / 2.0f - static_cast<float>(family);
        Object* group = Child(contents, BallSkin::Of(family * 10 + 1)->GroupName(), {0.0f, row * kRowPitch, 0.0f});
        for (int size = 1; size <= BallSkin::kSizes; ++size) {
            BuildButton(group, *BallSkin::Of(family * 10 + size), scroll);
        }
    }
}

}  // namespace ball_skin_buttons
