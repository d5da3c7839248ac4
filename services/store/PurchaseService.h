#pragma once
// PurchaseService: the phone's in-app purchase service as StoreManager uses it. Its answers reach
// the listener on the main loop; a purchase's outcome comes once per InitiatePurchase.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// One product as the service knows it.
struct StoreProduct {
    std::string id;
    bool availableToPurchase = false;
    // The price in the player's currency, as the store writes it ("₩1,200").
    std::string localizedPriceString;
    // After a delivery: {"Payload":"{\"json\":\"{...}\",\"signature\":\"...\"}"}.
    std::string receipt;
};

class PurchaseServiceListener {
public:
    virtual ~PurchaseServiceListener() = default;
    virtual void OnInitialized() = 0;
    virtual void OnInitializeFailed(std::string_view reason) = 0;
    // A delivered purchase; the service is told the purchase is complete when this returns.
    virtual void ProcessPurchase(const StoreProduct& product) = 0;
    virtual void OnPurchaseFailed(const StoreProduct& product, std::string_view reason) = 0;
};

class PurchaseService {
public:
    virtual ~PurchaseService() = default;
    // Registers the consumable products and starts; the listener hears OnInitialized or
    // OnInitializeFailed. Not owned.
    virtual void Initialize(const std::vector<std::string>& consumableIds, PurchaseServiceListener& listener) = 0;
    // The product record, or nullptr for an id the service does not know (or before it is ready).
    virtual const StoreProduct* GetProduct(std::string_view productId) const = 0;
    virtual void InitiatePurchase(const StoreProduct& product) = 0;
    // Only the Apple stores restore; elsewhere false and nothing happens.
    virtual bool CanRestore() const { return false; }
    // Restores transactions; `onDone` runs once when the store has finished.
    virtual void RestoreTransactions(std::function<void()> onDone) { onDone(); }
};
