/*
 * Assembles a modal card from template parts. BuildCard puts a backdrop and a growing content
 * group under the root and returns the card, which Text and Button then fill. Depths keep the
 * layers in order: 1 for the card's face, 2 for button faces, 3 for text.
 */
#include "ui/framework/CardParts.h"

#include <utility>

#include "board/templates/TemplateParts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Collider.h"
#include "platform/ui/GrabPass.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Tween.h"
#include "platform/ui/UIRoot.h"

namespace card_parts {

using engine::Object;
using namespace template_parts;

Object* BuildCard(Object* root, float width, float height) {
    Object* backdrop = Child(root, "Backdrop");
    // Twice the design height, so a screen taller than the design's shape is still covered.
    AddSprite(backdrop, "white", ui::UIRoot::kDesignWidth, ui::UIRoot::kDesignHeight * 2.0f, {0.02f, 0.03f, 0.08f, 0.6f})
        ->SetMaterial("Sprite");
    backdrop->AddComponent<ui::GrabPass>()->color = {0.55f, 0.58f, 0.70f, 1.0f};
    backdrop->AddComponent<ui::Collider>();

    Object* content = Child(root, "Group_Content");
    // The tween sits on the content group, not on the root, so the backdrop has its full size from
    // the start while the card grows.
    auto* grow = content->AddComponent<ui::TweenScale>();
    grow->from = {kGrowFrom, kGrowFrom, 1.0f};
    grow->to = engine::Vec3::One();
    grow->duration = 0.15f;
    grow->method = ui::TweenMethod::EaseOut;
    Object* card = Child(content, "Sprite_Background");
    Face(card, width, height);
    return card;
}

void Face(Object* card, float width, float height) {
    // Sliced: the 48-wide borders keep their size and the middle stretches, so one sprite serves
    // cards of different sizes.
    ui::Sprite* art = AddSprite(card, "panel_popup", width, height);
    art->SetType(ui::SpriteType::Sliced);
    art->SetBorder({48, 48, 48, 48});
    art->SetDepth(1);
    card->AddComponent<ui::Collider>();
}

ui::Label* Text(Object* object, const std::string& text, int fontSize, engine::Color colour, float width, float height) {
    ui::Label* label = AddLabel(object, text, fontSize, colour);
    label->SetSize(width, height);
    label->SetOverflow(ui::LabelOverflow::ShrinkContent);
    label->SetDepth(3);
    return label;
}

Object* Button(Object* parent, const char* name, const char* sprite, engine::Vec3 at, const char* caption, float width,
               std::function<void()> onClick) {
    Object* button = Child(parent, name, at);
    ui::Sprite* face = AddSprite(button, sprite, width, 90.0f);
    face->SetType(ui::SpriteType::Sliced);
    face->SetBorder({32, 32, 32, 32});
    face->SetDepth(2);
    button->AddComponent<ui::Collider>();
    auto* click = button->AddComponent<ui::Button>();
    click->pressScale = true;
    click->onClick.push_back(ui::ClickEntry::Call(std::move(onClick)));
    // The caption's box is 30 narrower than the button and 60 of its 90 high, so a long text
    // shrinks before it reaches the edges: a 260 wide button leaves 230.
    ui::Label* label = Text(Child(button, "Label"), caption, 36, engine::Color::White(), width - 30.0f, 60.0f);
    label->SetEffect(ui::LabelEffect::Outline);
    label->SetEffectColor({0.0f, 0.0f, 0.0f, 0.35f});
    return button;
}

}  // namespace card_parts
