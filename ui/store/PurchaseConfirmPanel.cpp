#include "ui/store/PurchaseConfirmPanel.h"

#include <optional>
#include <string>
#include <utility>

#include "board/templates/TemplateParts.h"
#include "core/profile/Account.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Collider.h"
#include "platform/ui/GrabPass.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Tween.h"
#include "platform/ui/UIRoot.h"
#include "services/upkeep/PurchaseGrant.h"

namespace {

using engine::Object;
using namespace template_parts;

constexpr float kCardWidth = 620.0f;
constexpr float kCardHeight = 620.0f;
constexpr float kTextWidth = 540.0f;
constexpr engine::Color kInk{0.29f, 0.20f, 0.13f, 1.0f};

// The product's name in the player's language ("300 Carat"); a product the game does not know
// reads as the end of its id ("com.varokgames.qelvo.iap.carat300" reads "carat300").
std::string ProductName(const std::string& id) {
    const Account* account = Account::Current();
    if (const std::optional<int> code = PurchaseGrant::CodeOf(id); code && account != nullptr) {
        const std::string name = account->GetProductName(*code);
        if (!name.empty()) return name;
    }
    const std::size_t dot = id.rfind('.');
    return dot == std::string::npos ? id : id.substr(dot + 1);
}

ui::Label* Text(Object* object, const std::string& text, int fontSize, engine::Color colour, float width, float height) {
    ui::Label* label = AddLabel(object, text, fontSize, colour);
    label->SetSize(width, height);
    label->SetOverflow(ui::LabelOverflow::ShrinkContent);
    label->SetDepth(3);
    return label;
}

Object* Button(Object* parent, const char* name, const char* sprite, engine::Vec3 at, const char* caption,
               std::function<void()> onClick) {
    constexpr float width = 250.0f;
    Object* button = Child(parent, name, at);
    ui::Sprite* face = AddSprite(button, sprite, width, 90.0f);
    face->SetType(ui::SpriteType::Sliced);
    face->SetBorder({32, 32, 32, 32});
    face->SetDepth(2);
    button->AddComponent<ui::Collider>();
    auto* click = button->AddComponent<ui::Button>();
    click->pressScale = true;
    click->onClick.push_back(ui::ClickEntry::Call(std::move(onClick)));
    ui::Label* label = Text(Child(button, "Label"), caption, 36, engine::Color::White(), width - 30.0f, 60.0f);
    label->SetEffect(ui::LabelEffect::Outline);
    label->SetEffectColor({0.0f, 0.0f, 0.0f, 0.35f});
    return button;
}

}  // namespace

PurchaseConfirmPanel* PurchaseConfirmPanel::Create(Object& root, const StoreProduct& product,
                                                   std::function<void(bool buy)> onAnswer) {
    Object* object = engine::CreateObject("PurchaseConfirm", &root);
    object->AddComponent<ui::Panel>()->SetDepth(kDepth);
    auto* panel = object->AddComponent<PurchaseConfirmPanel>();
    panel->onAnswer = std::move(onAnswer);
    panel->Build(product);
    panel->GatherOncePlayTweeners();
    panel->Open();
    return panel;
}

void PurchaseConfirmPanel::Build(const StoreProduct& product) {
    Object* root = GetObject();
    // The dimmed, blurred game behind the card takes every touch that misses it.
    Object* backdrop = Child(root, "Backdrop");
    AddSprite(backdrop, "white", ui::UIRoot::kDesignWidth, ui::UIRoot::kDesignHeight * 2.0f, {0.02f, 0.03f, 0.08f, 0.6f})
        ->SetMaterial("Sprite");
    backdrop->AddComponent<ui::GrabPass>()->color = {0.55f, 0.58f, 0.70f, 1.0f};
    backdrop->AddComponent<ui::Collider>();

    Object* content = Child(root, "Group_Content");
    auto* grow = content->AddComponent<ui::TweenScale>();
    grow->from = {0.9f, 0.9f, 1.0f};
    grow->to = engine::Vec3::One();
    grow->duration = 0.15f;
    grow->method = ui::TweenMethod::EaseOut;
    Object* card = Child(content, "Sprite_Background");
    ui::Sprite* art = AddSprite(card, "panel_popup", kCardWidth, kCardHeight);
    art->SetType(ui::SpriteType::Sliced);
    art->SetBorder({48, 48, 48, 48});
    art->SetDepth(1);
    card->AddComponent<ui::Collider>();

    const float top = kCardHeight / 2.0f;
    Text(Child(card, "Label_Title", {0.0f, top - 80.0f, 0.0f}), "Confirm purchase", 44, kInk, kTextWidth, 64.0f);
    Text(Child(card, "Label_Product", {0.0f, top - 190.0f, 0.0f}), ProductName(product.id), 36, kInk, kTextWidth, 56.0f);
    Text(Child(card, "Label_Price", {0.0f, top - 270.0f, 0.0f}), product.localizedPriceString, 48,
         {0.10f, 0.45f, 0.20f, 1.0f}, kTextWidth, 64.0f);
    Text(Child(card, "Label_Note", {0.0f, top - 360.0f, 0.0f}), "Desktop test store: no money is charged.", 26,
         {0.45f, 0.36f, 0.28f, 1.0f}, kTextWidth, 44.0f);
    Button(card, "Button_Buy", "button_green", {-140.0f, -top + 110.0f, 0.0f}, "Buy", [this] { OnClickBuy(); });
    Button(card, "Button_Cancel", "button_blue", {140.0f, -top + 110.0f, 0.0f}, "Cancel", [this] { OnClickCancel(); });
}

void PurchaseConfirmPanel::Answer(bool buy) {
    if (!CloseAtOnce()) return;
    std::function<void(bool)> report = std::move(onAnswer);
    onAnswer = nullptr;
    if (!GetObject()->IsDestroyed()) engine::Destroy(GetObject());
    if (report) report(buy);
}

bool PurchaseConfirmPanel::Close() {
    if (!isOpened) return false;
    Answer(false);
    return true;
}
