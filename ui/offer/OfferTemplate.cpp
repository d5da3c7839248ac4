// The continue offer's tree in UI units (720 x 1280 design): a card of 600 x 880 under the red title
// ribbon; from the top the lost board, the question, the balance with the shop's button, the carat
// continue, the video button (the ad continue, or in its place the +30-carat video) with the
// countdown's stopwatch on its corner, and the give-up.

#include "ui/offer/OfferTemplate.h"

#include <string>

#include "board/templates/TemplateParts.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Collider.h"
#include "platform/ui/GrabPass.h"
#include "platform/ui/Label.h"
#include "platform/ui/LocalizedLabel.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Tween.h"
#include "platform/ui/UIRoot.h"
#include "ui/framework/CardParts.h"

namespace offer_template {
namespace {

using engine::Object;
using namespace template_parts;

constexpr float kCardWidth = 600.0f;
constexpr float kCardHeight = 880.0f;
// The parts are placed from the card's centre, so this is its upper edge, 440; heights below are
// written as distances down from it, such as kTop - 170 = 270 for the picture.
constexpr float kTop = kCardHeight / 2.0f;
constexpr float kButtonWidth = 460.0f;
constexpr float kButtonHeight = 112.0f;
// Shared by the root's fade and the group's growth, so that both end together.
constexpr float kOpenSeconds = 0.2f;
constexpr engine::Color kCoverTint{1.0f, 1.0f, 1.0f, 0.82f};

// A label showing `key` in the player's language, shrunk into `width` x `height`.
ui::Label* KeyText(Object* object, const char* key, int size, engine::Color colour, float width, float height,
                   int depth) {
    ui::Label* label = card_parts::Text(object, "", size, colour, width, height);
    label->SetDepth(depth);
    // Only the key is stored on the object; the label itself is created without text, and the
    // component supplies it.
    object->AddComponent<ui::LocalizedLabel>()->key = key;
    return label;
}

// White text with the dark outline the game's buttons carry.
void Outlined(ui::Label* label) {
    label->SetEffect(ui::LabelEffect::Outline);
    label->SetEffectColor({0.0f, 0.0f, 0.0f, 0.35f});
}

// Makes an object pressable. The collider's size is given outright because the object need not
// have a sprite of its own: a video button's face hangs on its child "Btnimg".
Object* Touchable(Object* button, float width, float height, bool pressScale) {
    button->AddComponent<ui::Collider>()->size = {width, height};
    button->AddComponent<ui::Button>()->pressScale = pressScale;
    return button;
}

// The grey veil over a button that cannot be pressed now.
void Cover(Object* parent, float width, float height) {
    Object* cover = Child(parent, "cover");
    // Depth 7 lies over the buttons' own parts, which use 2 to 5, and under the stopwatch at 8 and
    // 9. The tint's alpha of 0.82 lets the caption show faintly through.
    AddSliced(cover, "button_grey", width, height, 7, 32.0f, kCoverTint);
    cover->SetActive(false);
}

Object* Backdrop(Object* root) {
    Object* backdrop = Child(root, "Backdrop");
    // Twice the design height, 2560 units, so that screens taller than 720 x 1280 are still
    // covered to their edges.
    AddSprite(backdrop, "white", ui::UIRoot::kDesignWidth, ui::UIRoot::kDesignHeight * 2.0f, {0.02f, 0.03f, 0.08f, 0.6f})
        ->SetMaterial("Sprite");
    backdrop->AddComponent<ui::GrabPass>()->color = {0.55f, 0.58f, 0.70f, 1.0f};
    backdrop->AddComponent<ui::Collider>();
    return backdrop;
}

void Title(Object* group) {
    // Centred on the card's top edge: of its 104 units, half stand above the card and half lie on
    // it.
    Object* ribbon = Child(group, "Title", {0.0f, kTop, 0.0f});
    AddSliced(ribbon, "offer_ribbon", 440.0f, 104.0f, 3, 48.0f);
    ui::Label* title = KeyText(Child(ribbon, "Label", {0.0f, 6.0f, 0.0f}), "offer_title", 48, engine::Color::White(),
                               380.0f, 70.0f, 4);
    title->SetEffect(ui::LabelEffect::Outline);
    title->SetEffectColor({0.45f, 0.05f, 0.08f, 1.0f});
    title->SetEffectDistance({2.0f, 2.0f});
}

// The pill spans x -161 to 89 and the shop button 104 to 176, so a change to either width has to
// respect the 15 units between them. The "0" is a starting text; the label is reached by
// kBalanceLabel.
void Balance(Object* group, float y) {
    Object* balance = Child(group, "carat", {0.0f, y, 0.0f});
    Object* pill = Child(balance, "bg", {-36.0f, 0.0f, 0.0f});
    AddSliced(pill, "panel_dark", 250.0f, 64.0f, 2, 26.0f);
    AddSprite(Child(pill, "icon", {-92.0f, 0.0f, 0.0f}), "icon_carat", 50.0f, 50.0f)->SetDepth(3);
    card_parts::Text(Child(pill, "Label", {22.0f, 0.0f, 0.0f}), "0", 34, engine::Color::White(), 170.0f, 48.0f);

    Object* shop = Touchable(Child(balance, "Button_shop", {140.0f, 0.0f, 0.0f}), 72.0f, 72.0f, true);
    AddSprite(shop, "button_circle_green", 72.0f, 72.0f)->SetDepth(3);
    AddSprite(Child(shop, "icon", {0.0f, 2.0f, 0.0f}), "icon_plus", 42.0f, 42.0f)->SetDepth(4);
}

// The caption's box ends at x 43 and the price pill begins at 50, so a longer translation shrinks
// inside its 250 units and does not run under the price. The "100" is a starting text; the label
// is reached by kPriceLabel.
void CaratContinue(Object* buttons, float y) {
    Object* button = Touchable(Child(buttons, "Button_carat", {0.0f, y, 0.0f}), kButtonWidth, kButtonHeight, true);
    AddSliced(button, "button_green", kButtonWidth, kButtonHeight, 2, 32.0f);
    Outlined(KeyText(Child(button, "Label", {-82.0f, 4.0f, 0.0f}), "offer_continue", 38, engine::Color::White(),
                     250.0f, 60.0f, 4));
    Object* price = Child(button, "carat", {132.0f, 2.0f, 0.0f});
    AddSliced(price, "panel_dark", 164.0f, 66.0f, 3, 26.0f, {1.0f, 1.0f, 1.0f, 0.75f});
    AddSprite(Child(price, "icon", {-50.0f, 0.0f, 0.0f}), "icon_carat", 44.0f, 44.0f)->SetDepth(4);
    card_parts::Text(Child(price, "Label", {18.0f, 0.0f, 0.0f}), "100", 34, engine::Color::White(), 96.0f, 48.0f)
        ->SetDepth(5);
    Cover(button, kButtonWidth, kButtonHeight);
}

// A video button: its face pulses while a video is ready (Btnimg's scale tween); the cover veils it
// while none is.
Object* VideoButton(Object* buttons, const char* name, const char* face, float y) {
    // The touch area stays on the button while the art goes on a child, so the pulse changes the
    // face but never the collider. Press scaling is off, which leaves the pulse as the scaling set
    // up here.
    Object* button = Touchable(Child(buttons, name, {0.0f, y, 0.0f}), kButtonWidth, kButtonHeight, false);
    Object* image = Child(button, "Btnimg");
    auto* pulse = image->AddComponent<ui::TweenScale>();
    pulse->from = engine::Vec3::One();
    // At its widest the face is 483 units, 11.5 more on each side than at rest.
    pulse->to = {1.05f, 1.05f, 1.0f};
    pulse->duration = 0.6f;
    pulse->style = ui::PlayStyle::PingPong;
    pulse->method = ui::TweenMethod::EaseInOut;
    AddSprite(image, face, kButtonWidth, kButtonHeight)->SetDepth(2);
    AddSprite(Child(image, "icon", {-176.0f, 3.0f, 0.0f}), "icon_ad", 64.0f, 64.0f)->SetDepth(4);
    Cover(image, kButtonWidth, kButtonHeight);
    // The caller hangs its caption on the image, not on the button, so that it pulses with the
    // face.
    return image;
}

// The caption's box is centred at 14 and 320 wide, so it ends at x 174; the stopwatch, centred at
// 224 and 88 wide, begins at 180.
void AdContinue(Object* buttons, float y) {
    Object* image = VideoButton(buttons, "Button_ads", "offer_button_purple", y);
    // Clear of the stopwatch on the button's right end.
    Outlined(KeyText(Child(image, "Label", {14.0f, 4.0f, 0.0f}), "offer_ad_continue", 34, engine::Color::White(),
                     320.0f, 64.0f, 4));
}

// Built at the same height as the ad continue, so the two must not be active together. The whole
// button is switched off, not just its image, which takes its collider out as well.
void PlusCarats(Object* buttons, float y) {
    Object* image = VideoButton(buttons, "Button_plus_carat", "offer_button_orange", y);
    Outlined(KeyText(Child(image, "Label", {10.0f, 4.0f, 0.0f}), "offer_plus30", 44, engine::Color::White(), 160.0f,
                     64.0f, 4));
    AddSprite(Child(image, "carat", {105.0f, 3.0f, 0.0f}), "icon_carat", 60.0f, 60.0f)->SetDepth(4);
    // It takes the ad continue's place from the third continue on.
    image->Parent()->SetActive(false);
}

// The one offer button built without a cover, so there is no veil to show over it.
void GiveUp(Object* buttons, float y) {
    Object* button = Touchable(Child(buttons, "Button_giveup", {0.0f, y, 0.0f}), 300.0f, 88.0f, true);
    AddSliced(button, "button_grey", 300.0f, 88.0f, 2, 32.0f);
    Outlined(KeyText(Child(button, "Label", {0.0f, 3.0f, 0.0f}), "offer_giveup", 34, engine::Color::White(), 260.0f,
                     56.0f, 4));
}

// The stopwatch on the video button's top right corner, counting to the rewarded interstitial.
void Badge(Object* group, float y) {
    // Hangs on the group and not on a video button, so it neither pulses nor disappears with one.
    // Its centre is 6 units in from the button's right edge and, at the height Build passes, 16
    // below its top edge.
    Object* badge = Child(group, "time_ad", {kButtonWidth / 2.0f - 6.0f, y, 0.0f});
    AddSprite(badge, "offer_timer", 88.0f, 94.0f)->SetDepth(8);
    // The "6" matches the first number of OfferCountdown, which starts at 6 s.
    ui::Label* seconds = AddLabel(Child(badge, "Label", {0.0f, -6.0f, 0.0f}), "6", 40, engine::Color::White());
    seconds->SetSize(70.0f, 56.0f);
    seconds->SetDepth(9);
    Outlined(seconds);
    badge->SetActive(false);
}

}  // namespace

Object* Build(Object* parent) {
    Object* root = engine::CreateObject(std::string(kName), parent);
    root->AddComponent<ui::Panel>()->SetDepth(kDepth);
    // The fade sits on the root and so takes in the backdrop, while the growth below sits on the
    // group alone: a backdrop scaled to 0.85 would leave the screen's edges bare.
    auto* fade = root->AddComponent<ui::TweenAlpha>();
    fade->from = 0.0f;
    fade->to = 1.0f;
    fade->duration = kOpenSeconds;
    Backdrop(root);

    Object* group = Child(root, std::string(kFailGroup), {0.0f, -10.0f, 0.0f});
    auto* grow = group->AddComponent<ui::TweenScale>();
    grow->from = {0.85f, 0.85f, 1.0f};
    grow->to = engine::Vec3::One();
    grow->duration = kOpenSeconds;
    grow->method = ui::TweenMethod::EaseOut;
    card_parts::Face(Child(group, "Sprite_Background"), kCardWidth, kCardHeight);
    Title(group);
    AddSprite(Child(group, "picture", {0.0f, kTop - 170.0f, 0.0f}), "offer_lost_board", 320.0f, 180.0f)->SetDepth(2);
    KeyText(Child(group, "Question", {0.0f, kTop - 300.0f, 0.0f}), "offer_question", 32, card_parts::kInk, 520.0f, 50.0f, 3);
    Balance(group, kTop - 375.0f);

    Object* buttons = Child(group, "Button");
    CaratContinue(buttons, kTop - 495.0f);
    AdContinue(buttons, kTop - 630.0f);
    // Same height as the line above on purpose: one video button stands in for the other.
    PlusCarats(buttons, kTop - 630.0f);
    GiveUp(buttons, kTop - 770.0f);
    Badge(group, kTop - 590.0f);

    // Switched off last, with the whole tree built under it; the stopwatch, the covers and the +30
    // button have their own switches and stay hidden when the root is shown.
    root->SetActive(false);
    return root;
}

}  // namespace offer_template
