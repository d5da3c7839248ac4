/*
 * Shows at most one purchase question at a time, on the first UI root in the list. Ask returns
 * false without calling the answer callback when it cannot show one.
 */
#include "ui/store/PurchaseConfirmScreen.h"

#include <utility>

#include "platform/engine/Object.h"
#include "platform/log/Log.h"
#include "platform/ui/UIRoot.h"
#include "ui/store/PurchaseConfirmPanel.h"

void PurchaseConfirmScreen::OnCreate() { engine::KeepAcrossScenes(GetObject()); }

bool PurchaseConfirmScreen::Presenter::Ask(const StoreProduct& product, std::function<void(bool buy)> answer) {
    return Instance()->Ask(product, std::move(answer));
}

bool PurchaseConfirmScreen::Ask(const StoreProduct& product, std::function<void(bool buy)> answer) {
    if (Shown() != nullptr) {
        logging::Warning("PurchaseConfirmScreen > a purchase question is up already");
        return false;
    }
    const auto& roots = ui::UIRoot::List();
    if (roots.empty()) return false;
    panel = PurchaseConfirmPanel::Create(*roots.front()->GetObject(), product, std::move(answer));
    return true;
}

PurchaseConfirmPanel* PurchaseConfirmScreen::Shown() const {
    PurchaseConfirmPanel* shown = panel.Get();
    // A panel that still exists but has closed counts as gone, so a new question need not wait for
    // its destruction.
    return shown != nullptr && shown->IsOpened() ? shown : nullptr;
}
