#pragma once
// A purchase service that delivers each purchase at once, as a phone's store does once the player
// has paid. A purchase stays unconsumed until the listener's ProcessPurchase has returned, and the
// service hands an unconsumed one over again when it next starts (Initialize), as the phone's
// stores do after the game was killed.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "services/store/PurchaseService.h"

namespace purchaseflows {

class InstantPurchaseService : public PurchaseService {
public:
    struct Shelf {
        StoreProduct offered;    // what the shop shows and the player presses
        StoreProduct delivered;  // what the store hands over for it (its receipt may name another product)
    };

    explicit InstantPurchaseService(std::vector<Shelf> shelves) : shelves(std::move(shelves)) {}

    void Initialize(const std::vector<std::string>&, PurchaseServiceListener& serviceListener) override {
        listener = &serviceListener;
        ready = true;
        listener->OnInitialized();
        while (!unconsumed.empty()) {
            const StoreProduct product = unconsumed.front();
            listener->ProcessPurchase(product);
            unconsumed.erase(unconsumed.begin());  // ProcessPurchase returned: complete
            Changed();
        }
    }
    const StoreProduct* GetProduct(std::string_view productId) const override {
        if (!ready) return nullptr;
        for (const Shelf& shelf : shelves) {
            if (shelf.offered.id == productId) return &shelf.offered;
        }
        return nullptr;
    }
    void InitiatePurchase(const StoreProduct& product) override {
        for (const Shelf& shelf : shelves) {
            if (shelf.offered.id == product.id) Deliver(shelf.delivered);
        }
    }

    // Purchases paid for and not yet complete; Initialize hands them over again.
    std::vector<StoreProduct> unconsumed;
    // Told of every change of `unconsumed` (a test keeps it where a killed process cannot lose it).
    std::function<void(const std::vector<StoreProduct>&)> onUnconsumedChanged;

private:
    void Deliver(const StoreProduct& product) {
        unconsumed.push_back(product);
        Changed();
        listener->ProcessPurchase(product);
        unconsumed.pop_back();  // ProcessPurchase returned: the purchase is complete
        Changed();
    }
    void Changed() {
        if (onUnconsumedChanged) onUnconsumedChanged(unconsumed);
    }

    std::vector<Shelf> shelves;
    PurchaseServiceListener* listener = nullptr;
    bool ready = false;
};

}  // namespace purchaseflows
