/*
 * Builds the pause menu's nodes, sprites and labels under the node it is given: the backdrop, the
 * card with its switches and buttons, then the confirmation over them. No click is bound here. The
 * names and nesting are the paths the header lists, so the two must stay in step. Wording comes
 * from keys through LocalizedLabel, and the confirmation and its two tweens are built switched
 * off, ready for the menu to start.
 */
#include "ui/pause/PauseMenuTemplate.h"

#include <tuple>

#include "board/templates/TemplateParts.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Collider.h"
#include "platform/ui/GrabPass.h"
#include "platform/ui/LocalizedLabel.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/Tween.h"
#include "platform/ui/UIRoot.h"
#include "ui/framework/CardParts.h"

namespace pause_menu {

namespace {

using engine::Object;
using namespace template_parts;

constexpr float kRowWidth = 520.0f;
constexpr float kWideButton = 460.0f;

void Dimmer(Object* object, float alpha) {
    // The sheet is twice the design height and centred, so it reaches half a design height beyond
    // the top and bottom edges.
    AddSprite(object, "white", ui::UIRoot::kDesignWidth, ui::UIRoot::kDesignHeight * 2.0f, {0.02f, 0.03f, 0.08f, alpha})
        ->SetMaterial("Sprite");
    object->AddComponent<ui::Collider>();
}

ui::Label* KeyLabel(Object* object, const char* key, int fontSize, engine::Color colour, float width, float height) {
    ui::Label* label = card_parts::Text(object, "", fontSize, colour, width, height);
    // The label is made empty and the key goes to a LocalizedLabel on the same node, so no wording
    // is stored here.
    object->AddComponent<ui::LocalizedLabel>()->key = key;
    return label;
}

ui::Label* Caption(Object* object, const char* key, int fontSize, float width) {
    ui::Label* label = KeyLabel(object, key, fontSize, engine::Color::White(), width, 60.0f);
    label->SetEffect(ui::LabelEffect::Outline);
    label->SetEffectColor({0.0f, 0.0f, 0.0f, 0.35f});
    return label;
}

// A sliced button with a white icon at its left and its caption; the menu binds what it does.
Object* IconButton(Object* parent, const char* name, const char* face, engine::Vec3 at, float width, float height,
                   const char* icon, const char* key, int fontSize) {
    Object* button = Child(parent, name, at);
    ui::Sprite* art = AddSprite(button, face, width, height);
    art->SetType(ui::SpriteType::Sliced);
    art->SetBorder({32, 32, 32, 32});
    art->SetDepth(2);
    button->AddComponent<ui::Collider>();
    button->AddComponent<ui::Button>()->pressScale = true;
    // The icon sits 24 units in from the left edge and the caption takes the rest, with 6 units
    // between them and 30 at the right. On a 460 x 104 button the icon is 57.2 wide at x -177.4
    // and the caption 342.8 wide at x 28.6.
    const float iconSize = height * 0.55f;
    AddSprite(Child(button, "icon", {-width / 2.0f + 24.0f + iconSize / 2.0f, 0.0f, 0.0f}), icon, iconSize, iconSize)
        ->SetDepth(3);
    Caption(Child(button, "Label", {iconSize / 2.0f, 0.0f, 0.0f}), key, fontSize, width - iconSize - 60.0f);
    return button;
}

// A row of the card with an icon on a round badge, its caption and a switch "bgmObj" (a toggle)
// that shows Btnimg when on and img_off when off.
Object* SwitchRow(Object* card, const char* name, float y, const char* badge, const char* icon, const char* key) {
    Object* row = Child(card, name, {0.0f, y, 0.0f});
    ui::Sprite* art = AddSprite(row, "panel_row", kRowWidth, 96.0f);
    art->SetType(ui::SpriteType::Sliced);
    art->SetBorder({24, 24, 24, 24});
    art->SetDepth(2);
    Object* badgeNode = Child(row, "badge", {-kRowWidth / 2.0f + 52.0f, 0.0f, 0.0f});
    AddSprite(badgeNode, badge, 68.0f, 68.0f)->SetDepth(3);
    AddSprite(Child(badgeNode, "icon"), icon, 44.0f, 44.0f)->SetDepth(4);
    ui::Label* caption = KeyLabel(Child(row, "Label", {-30.0f, 0.0f, 0.0f}), key, 34, card_parts::kInk, 240.0f, 60.0f);
    caption->SetDepth(3);

    Object* toggle = Child(row, "bgmObj", {kRowWidth / 2.0f - 80.0f, 0.0f, 0.0f});
    // Both pictures share one spot and one depth, so whatever runs the switch has to show one and
    // hide the other.
    AddSprite(Child(toggle, "Btnimg"), "pause_switch_on", 112.0f, 64.0f)->SetDepth(3);
    AddSprite(Child(toggle, "img_off"), "pause_switch_off", 112.0f, 64.0f)->SetDepth(3);
    // The touch area goes 6 units past the picture on each side and still fits the row's height of
    // 96.
    toggle->AddComponent<ui::Collider>()->size = {124.0f, 76.0f};
    toggle->AddComponent<ui::Toggle>();
    return row;
}

void BuildCard(Object& node) {
    Object* content = Child(&node, "Group_Content");
    Object* card = Child(content, "Sprite_Background");
    card_parts::Face(card, kCardWidth, kCardHeight);

    // The ribbon is 88 high and centred at 444, so it rises 38 above the card's top edge at 450.
    Object* header = Child(card, "Header", {0.0f, kHeaderY, 0.0f});
    ui::Sprite* ribbon = AddSprite(header, "panel_header", 380.0f, kHeaderHeight);
    ribbon->SetType(ui::SpriteType::Sliced);
    ribbon->SetBorder({40, 30, 40, 30});
    ribbon->SetDepth(2);
    Caption(Child(header, "Label"), "pause_title", 44, 340.0f);

    // Has no key, so it stays blank until code gives it a text.
    card_parts::Text(Child(card, "Label_stage", {0.0f, 350.0f, 0.0f}), "", 38, card_parts::kInk, 480.0f, 60.0f);

    SwitchRow(card, "Button_Sound", 250.0f, "button_circle_blue", "icon_sound_on", "pause_sound");
    SwitchRow(card, "Button_brickpass", 140.0f, "button_circle_purple", "icon_brickpass", "pause_brickpass");

    IconButton(card, "Button_Resume", "button_green", {0.0f, 5.0f, 0.0f}, kWideButton, 104.0f, "icon_play", "pause_resume", 40);
    IconButton(card, "Button_Restart", "button_blue", {0.0f, -115.0f, 0.0f}, kWideButton, 104.0f, "icon_replay",
               "pause_restart", 40);
    IconButton(card, "Button_Home", "button_orange", {0.0f, -235.0f, 0.0f}, kWideButton, 104.0f, "icon_home", "pause_home",
               40);
    // At 220 wide and x -120 and 120, the two small buttons leave 20 units between them and line
    // up with the outer edges of the 460 wide ones above.
    IconButton(card, "Button_Help", "button_purple", {-120.0f, -360.0f, 0.0f}, 220.0f, 88.0f, "icon_help", "pause_help", 32);
    IconButton(card, "Button_Share", "button_yellow", {120.0f, -360.0f, 0.0f}, 220.0f, 88.0f, "icon_share", "pause_share",
               32);
}

void BuildConfirmation(Object& node) {
    Object* popup = Child(&node, "Panel_exit");
    // A panel of its own, at 52 over the menu's 50, puts the popup above the card although its
    // sprites reuse the same low depths.
    popup->AddComponent<ui::Panel>()->SetDepth(kConfirmationDepth);
    auto* fade = popup->AddComponent<ui::TweenAlpha>();
    fade->from = 0.0f;
    fade->to = 1.0f;
    fade->duration = 0.2f;
    fade->SetEnabled(false);
    Dimmer(Child(popup, "Sprite_Screen"), 0.45f);

    Object* content = Child(popup, "Group_Content");
    // Only the content slides, while the fade is on the popup itself: the dimming sheet stays in
    // place over the menu as the card comes in from the left.
    auto* slide = content->AddComponent<ui::TweenPosition>();
    slide->from = {-1000.0f, 0.0f, 0.0f};
    slide->to = engine::Vec3{};
    slide->duration = 0.25f;
    slide->method = ui::TweenMethod::EaseOut;
    slide->SetEnabled(false);
    Object* card = Child(content, "Sprite_Background");
    card_parts::Face(card, 560.0f, 400.0f);
    ui::Label* body = KeyLabel(Child(card, "Label", {0.0f, 60.0f, 0.0f}), "failtomain", 34, card_parts::kInk, 480.0f, 170.0f);
    body->SetMultiLine(true);
    for (const auto& [name, face, key, x] : {std::tuple{"Button_ok", "button_green", "ok", -128.0f},
                                             std::tuple{"Button_cancel", "button_grey", "pause_cancel", 128.0f}}) {
        Object* button = Child(card, name, {x, -115.0f, 0.0f});
        ui::Sprite* art = AddSprite(button, face, 220.0f, 90.0f);
        art->SetType(ui::SpriteType::Sliced);
        art->SetBorder({32, 32, 32, 32});
        art->SetDepth(2);
        button->AddComponent<ui::Collider>();
        button->AddComponent<ui::Button>()->pressScale = true;
        Caption(Child(button, "Label"), key, 36, 190.0f);
    }
    // Left active, the dimming sheet would cover the menu and take its touches from the start.
    popup->SetActive(false);
}

}  // namespace

void Build(engine::Object& node) {
    // A panel already on the node is reused, so the node does not get a second one.
    ui::Panel* panel = node.GetComponent<ui::Panel>();
    if (panel == nullptr) panel = node.AddComponent<ui::Panel>();
    panel->SetDepth(kMenuDepth);
    Object* backdrop = Child(&node, "Backdrop");
    Dimmer(backdrop, 0.55f);
    backdrop->AddComponent<ui::GrabPass>()->color = {0.55f, 0.58f, 0.70f, 1.0f};
    BuildCard(node);
    BuildConfirmation(node);
}

}  // namespace pause_menu
