// The version check scene, top to bottom. Positions are in UI units (720 x 1280 design).

#include "ui/start/VersionCheckScene.h"

#include <string>

#include "board/templates/TemplateParts.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scenes.h"
#include "platform/ui/Label.h"
#include "platform/ui/LocalizedLabel.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UIRoot.h"
#include "ui/framework/CardParts.h"
#include "ui/start/VersionCheckManager.h"

namespace {

using engine::Object;
using namespace template_parts;

// The game's own dark blue, as behind the board.
constexpr engine::Color kBackdropColour{0.075f, 0.086f, 0.145f, 1.0f};
constexpr engine::Color kNameOutline{0.02f, 0.03f, 0.08f, 0.8f};
constexpr engine::Color kCheckingColour{0.72f, 0.76f, 0.88f, 1.0f};
constexpr int kPopupDepth = 50;

constexpr float kCardWidth = 600.0f;
constexpr float kCardHeight = 560.0f;
// Leaves 40 units on each side of the 600-unit card.
constexpr float kTextWidth = 520.0f;

// A card label whose text follows the localisation `key`.
ui::Label* LocalizedText(Object* object, const char* key, int fontSize, float width, float height) {
    // The key doubles as the label's initial text; the LocalizedLabel added next carries the same
    // key for the lookup.
    ui::Label* label = card_parts::Text(object, key, fontSize, card_parts::kInk, width, height);
    object->AddComponent<ui::LocalizedLabel>()->key = key;
    return label;
}

void BuildLogo(Object* root) {
    Object* logo = Child(root, "Logo", {0.0f, 200.0f, 0.0f});
    ui::Label* name = AddLabel(Child(logo, "Label_Name", {0.0f, 90.0f, 0.0f}), "Qelvo", 150);
    name->SetSize(640.0f, 180.0f);
    // At font size 150 the name has to stay inside its 640 by 180 box, so it shrinks to fit
    // instead of spilling past the 720-unit design width.
    name->SetOverflow(ui::LabelOverflow::ShrinkContent);
    name->SetEffect(ui::LabelEffect::Outline);
    name->SetEffectColor(kNameOutline);
    name->SetDepth(2);

    // A row of bricks under the name, the board's colours from cool to warm, and a ball over it.
    constexpr int kBricks = 6;
    constexpr float kBrickSize = 64.0f;
    constexpr float kBrickStep = 76.0f;
    for (int brick = 0; brick < kBricks; ++brick) {
        // Centres the row on x = 0: with six bricks the middle index is 2.5, so brick 0 sits at
        // -190 and brick 5 at 190. The step of 76 against a size of 64 leaves gaps of 12.
        const float x = (static_cast<float>(brick) - (kBricks - 1) / 2.0f) * kBrickStep;
        Object* piece = Child(logo, "Brick", {x, -110.0f, 0.0f});
        // Sprite names count from 1, so index 0 takes "brick_1" and the last index takes
        // "brick_6".
        AddSprite(piece, "brick_" + std::to_string(brick + 1), kBrickSize, kBrickSize)->SetDepth(1);
    }
    // 1.5 steps is x = 114, the centre of the fifth brick (index 4 minus 2.5), so a change to the
    // brick count or step has to keep the two in line.
    AddSprite(Child(logo, "Ball", {kBrickStep * 1.5f, -46.0f, 0.0f}), "ball_1", 30.0f, 30.0f)->SetDepth(1);
}

// The popup comes back hidden in two ways, parked at y = 3000 and inactive, so showing it means
// both moving and activating it. The button holds the manager by Ref and tests it on each click,
// so a click with no manager left does nothing.
Object* BuildPopup(Object* root, engine::Ref<VersionCheckManager> manager) {
    Object* popup = Child(root, "OnePopup", VersionCheckScene::kPopupParkedAt);
    popup->AddComponent<ui::Panel>()->SetDepth(kPopupDepth);
    Object* card = card_parts::BuildCard(popup, kCardWidth, kCardHeight);

    // Rows are placed from the card's centre: top is 280, which puts the title at y = 200, the
    // body at 40 and the button at -180.
    const float top = kCardHeight / 2.0f;
    LocalizedText(Child(card, "Label_Title", {0.0f, top - 80.0f, 0.0f}), "update_title", 44, kTextWidth, 64.0f);
    LocalizedText(Child(card, "Label_Body", {0.0f, top - 240.0f, 0.0f}), "update_body", 30, kTextWidth, 200.0f);
    Object* button = card_parts::Button(card, "Button_Update", "button_green", {0.0f, -top + 100.0f, 0.0f},
                                        "update_button", 320.0f, [manager] {
                                            if (VersionCheckManager* owner = manager.Get()) owner->ClickBtn();
                                        });
    // The caption is a child of the button, found by the name "Label", so this line depends on the
    // name card_parts::Button gives it.
    button->Find("Label")->AddComponent<ui::LocalizedLabel>()->key = "update_button";
    popup->SetActive(false);
    return popup;
}

}  // namespace

void VersionCheckScene::Register() { engine::Scenes::Register(std::string(kName), [] { Build(); }); }

void VersionCheckScene::BuildBackdrop(Object* root) {
    Object* backdrop = Child(root, "Backdrop");
    // Twice the design height, 2560 units, leaves cover to spare on screens taller than the 720 by
    // 1280 design.
    AddSprite(backdrop, "white", ui::UIRoot::kDesignWidth, ui::UIRoot::kDesignHeight * 2.0f, kBackdropColour);
    // The logo hangs from the root, beside the backdrop, so hiding or moving the Backdrop object
    // leaves it in place.
    BuildLogo(root);
}

// The manager is added before the popup because the popup's button needs a reference to it. Its
// root, label and popup fields are all filled in by the time this returns.
engine::Object* VersionCheckScene::Build() {
    Object* root = engine::CreateObject("UI Root");
    ui::UIRoot* uiRoot = root->AddComponent<ui::UIRoot>();
    auto* manager = root->AddComponent<VersionCheckManager>();
    manager->m_uiroot = uiRoot;

    BuildBackdrop(root);
    // Starts blank; the manager receives the label through m_LoadingLabel.
    ui::Label* checking = AddLabel(Child(root, "Label_Loading", {0.0f, -360.0f, 0.0f}), "", 34, kCheckingColour);
    checking->SetSize(600.0f, 60.0f);
    checking->SetOverflow(ui::LabelOverflow::ShrinkContent);
    checking->SetDepth(2);
    manager->m_LoadingLabel = checking;
    manager->m_OnePopup = BuildPopup(root, manager);
    return root;
}
