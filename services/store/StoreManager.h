#pragma once
// StoreManager: the game's front to the in-app purchase service. It registers the products, starts
// the shop's purchases, hears the service's answers and asks for a restore. Every delivered purchase
// is reported by BillingMgr and given to the player before the service is told it is complete, also
// one that no shop waits for (handed over at a later start) and one for another product than the
// one pressed.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "services/store/PurchaseService.h"

class BillingMgr;

class StoreManager : public PurchaseServiceListener {
public:
    // `service` and `billing` are not owned.
    StoreManager(PurchaseService& service, BillingMgr& billing);
    ~StoreManager() override;
    StoreManager(const StoreManager&) = delete;
    StoreManager& operator=(const StoreManager&) = delete;

    static StoreManager* Instance();

    // Registers every id of both lists and the remove-ads product, unless ready or starting.
    void Initialize(const std::vector<std::string>& productIDs, const std::vector<std::string>& productIDs_package);
    bool IsInitialized() const { return initialized; }
    // None before the store is ready and for an unknown id.
    const StoreProduct* GetProduct(std::string_view productID) const;
    // `callback(true)`: the product was reported, given and the profile saved. False: not bought,
    // or bought and not yet accepted (the report waits for the next start). It runs once; inside
    // this call when the product cannot be bought.
    void Purchase(std::string_view productID, std::function<void(bool)> callback);
    void RestorePurchases();

    // PurchaseServiceListener
    void OnInitialized() override;
    void OnInitializeFailed(std::string_view reason) override;
    void ProcessPurchase(const StoreProduct& product) override;
    void OnPurchaseFailed(const StoreProduct& product, std::string_view reason) override;

    bool initializing = false;
    std::string clickproductid;
    std::function<void(bool)> purchaseCallback;

private:
    void Answer(bool bought);

    PurchaseService& service;
    BillingMgr& billing;
    bool initialized = false;
};
