/*
 * Plays the store without a queue or thread: each answer reaches the listener inside the call that
 * causes it. Initialize must come first, because Deliver and Fail call through the listener it
 * stores. Starting a purchase only records its id; it has no outcome until the test gives one.
 */
#pragma once
// ScriptedPurchaseService: a purchase service for tests. Products come from `catalogue`; each
// InitiatePurchase is remembered, and the test decides its outcome (Deliver / Fail).

#include <string>
#include <vector>

#include "services/store/PurchaseService.h"
#include "services/store/StoreReceipt.h"

class ScriptedPurchaseService : public PurchaseService {
public:
    void Initialize(const std::vector<std::string>& consumableIds, PurchaseServiceListener& serviceListener) override {
        registered = consumableIds;
        listener = &serviceListener;
        if (startFails) {
            listener->OnInitializeFailed("scripted");
        } else {
            listener->OnInitialized();
        }
    }
    // The pointer leads into `catalogue`, so it holds only until the test changes that vector.
    const StoreProduct* GetProduct(std::string_view productId) const override {
        for (const StoreProduct& product : catalogue) {
            if (product.id == productId) return &product;
        }
        return nullptr;
    }
    void InitiatePurchase(const StoreProduct& product) override { started.push_back(product.id); }

    // Hands over a purchase of `productId` (its receipt may name another product: `receiptProductId`).
    void Deliver(const std::string& productId, const std::string& orderId, const std::string& receiptProductId = "") {
        StoreProduct delivered{productId, true, "", ""};
        // The token follows from the order id: order "7" gives "token-7", so the same order
        // delivered twice carries the same receipt.
        delivered.receipt = StoreReceipt::Make("com.varokgames.qelvo",
                                               receiptProductId.empty() ? productId : receiptProductId, orderId,
                                               "token-" + orderId);
        listener->ProcessPurchase(delivered);
    }
    void Fail(const std::string& productId, std::string_view reason = "UserCancelled") {
        listener->OnPurchaseFailed(StoreProduct{productId, true, "", ""}, reason);
    }

    std::vector<StoreProduct> catalogue;
    std::vector<std::string> registered;
    std::vector<std::string> started;
    // Set it before Initialize, the only place that reads it.
    bool startFails = false;
    PurchaseServiceListener* listener = nullptr;
};
