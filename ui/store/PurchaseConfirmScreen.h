#pragma once
// PurchaseConfirmScreen: the screen side of the desktop test store: it puts the purchase question
// (PurchaseConfirmPanel) on the current UI root. Kept across scene loads.
//
//   PurchaseConfirmScreen::Presenter confirmation;     // the app's wiring
//   desktopStore.confirmation = &confirmation;

#include "core/Singleton.h"
#include "platform/engine/Ref.h"
#include "services/store/desktop/PurchaseConfirmation.h"

class PurchaseConfirmPanel;

class PurchaseConfirmScreen : public Singleton<PurchaseConfirmScreen> {
public:
    class Presenter : public PurchaseConfirmation {
    public:
        bool Ask(const StoreProduct& product, std::function<void(bool buy)> answer) override;
    };

    void OnCreate() override;
    bool Ask(const StoreProduct& product, std::function<void(bool buy)> answer);
    // The question while it is up, nullptr otherwise.
    PurchaseConfirmPanel* Shown() const;

private:
    engine::Ref<PurchaseConfirmPanel> panel;
};
