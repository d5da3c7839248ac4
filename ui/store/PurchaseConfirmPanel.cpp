/*
 * Asks the player to confirm one purchase and passes the choice to a callback. Create hangs the
 * panel under the given root, stores the callback, builds the card and opens it. Both buttons and
 * Close end in Answer, which closes the panel, destroys its object and only then reports, so the
 * callback runs at most once. The panel thus ends its own life, and whoever keeps the pointer from
 * Create must allow for that.
 */
#include "ui/store/PurchaseConfirmPanel.h"

#include <optional>
#include <string>
#include <utility>

#include "board/templates/TemplateParts.h"
#include "ui/framework/CardParts.h"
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
using namespace card_parts;

constexpr float kCardWidth = 620.0f;
constexpr float kCardHeight = 620.0f;
constexpr float kTextWidth = 540.0f;

// The product's name in the player's language ("300 Carat"); a product the game does not know
// reads as the end of its id ("com.varokgames.qelvo.iap.carat300" reads "carat300").
std::string ProductName(const std::string& id) {
    const Account* account = Account::Current();
    // The localised name needs a known product code, a current account and a non-empty result; if
    // one is lacking, the id is used.
    if (const std::optional<int> code = PurchaseGrant::CodeOf(id); code && account != nullptr) {
        const std::string name = account->GetProductName(*code);
        if (!name.empty()) return name;
    }
    const std::size_t dot = id.rfind('.');
    // An id without a dot is returned whole, and one that ends in a dot gives an empty name.
    return dot == std::string::npos ? id : id.substr(dot + 1);
}

}  // namespace

PurchaseConfirmPanel* PurchaseConfirmPanel::Create(Object& root, const StoreProduct& product,
                                                   std::function<void(bool buy)> onAnswer) {
    Object* object = engine::CreateObject("PurchaseConfirm", &root);
    object->AddComponent<ui::Panel>()->SetDepth(kDepth);
    auto* panel = object->AddComponent<PurchaseConfirmPanel>();
    panel->onAnswer = std::move(onAnswer);
    panel->Build(product);
    // Runs after Build, since before it the object has no card or children to search.
    panel->GatherOncePlayTweeners();
    panel->Open();
    return panel;
}

void PurchaseConfirmPanel::Build(const StoreProduct& product) {
    // The dimmed, blurred game behind the card takes every touch that misses it.
    Object* card = BuildCard(GetObject(), kCardWidth, kCardHeight);

    // With top at 310 the rows fall at y = 230, 120, 40 and -50, and the buttons at -200. The
    // buttons are 250 wide and centred at -140 and 140, which leaves 30 units between them.
    const float top = kCardHeight / 2.0f;
    Text(Child(card, "Label_Title", {0.0f, top - 80.0f, 0.0f}), "Confirm purchase", 44, kInk, kTextWidth, 64.0f);
    Text(Child(card, "Label_Product", {0.0f, top - 190.0f, 0.0f}), ProductName(product.id), 36, kInk, kTextWidth, 56.0f);
    Text(Child(card, "Label_Price", {0.0f, top - 270.0f, 0.0f}), product.localizedPriceString, 48,
         {0.10f, 0.45f, 0.20f, 1.0f}, kTextWidth, 64.0f);
    Text(Child(card, "Label_Note", {0.0f, top - 360.0f, 0.0f}), "Desktop test store: no money is charged.", 26,
         {0.45f, 0.36f, 0.28f, 1.0f}, kTextWidth, 44.0f);
    Button(card, "Button_Buy", "button_green", {-140.0f, -top + 110.0f, 0.0f}, "Buy", 250.0f, [this] { OnClickBuy(); });
    Button(card, "Button_Cancel", "button_blue", {140.0f, -top + 110.0f, 0.0f}, "Cancel", 250.0f, [this] { OnClickCancel(); });
}

void PurchaseConfirmPanel::Answer(bool buy) {
    // A close that is refused ends here, before the callback is touched, so a repeated press
    // reports nothing.
    if (!CloseAtOnce()) return;
    // The callback moves to a local because destroying the object can take this member with it;
    // after that only the local and the argument are used.
    std::function<void(bool)> report = std::move(onAnswer);
    onAnswer = nullptr;
    // The object may already be going, as when its scene is unloaded, and is then not destroyed
    // again.
    if (!GetObject()->IsDestroyed()) engine::Destroy(GetObject());
    if (report) report(buy);
}

// Counts as Cancel while the panel is open; returns false, with no report, when it is not.
bool PurchaseConfirmPanel::Close() {
    if (!isOpened) return false;
    Answer(false);
    return true;
}
