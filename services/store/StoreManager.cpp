/*
 * Leads a purchase from the player's press to the shop's callback. Purchase remembers the pressed
 * id and the callback and starts the service; the service comes back through ProcessPurchase or
 * OnPurchaseFailed, and both end in Answer, which runs the callback. A readable delivery goes to
 * BillingMgr first, so the shop hears the outcome after the report. One id and one callback are
 * held at a time.
 */
#include "services/store/StoreManager.h"

#include "core/profile/Account.h"
#include "core/profile/GlobalDefine.h"
#include "platform/log/Log.h"
#include "services/store/BillingMgr.h"
#include "services/store/GooglePurchaseReceipt.h"

namespace {

StoreManager*& Slot() {
    static StoreManager* instance = nullptr;
    return instance;
}

}  // namespace

StoreManager::StoreManager(PurchaseService& service, BillingMgr& billing) : service(service), billing(billing) {
    Slot() = this;
}

StoreManager::~StoreManager() {
    // A newer manager may have taken the slot, and its entry must survive this destructor.
    if (Slot() == this) Slot() = nullptr;
}

StoreManager* StoreManager::Instance() { return Slot(); }

void StoreManager::Initialize(const std::vector<std::string>& productIDs,
                              const std::vector<std::string>& productIDs_package) {
    if (initialized || initializing) return;
    std::vector<std::string> ids = productIDs;
    ids.insert(ids.end(), productIDs_package.begin(), productIDs_package.end());
    ids.emplace_back(GlobalDefine::IAP_PRODUCT_IDS_RemoveAds);
    // Set before the call, since a service may answer inside Initialize; set afterwards, it would
    // undo what OnInitialized or OnInitializeFailed wrote.
    initializing = true;
    service.Initialize(ids, *this);
}

const StoreProduct* StoreManager::GetProduct(std::string_view productID) const {
    if (!initialized) return nullptr;
    return service.GetProduct(productID);
}

void StoreManager::Purchase(std::string_view productID, std::function<void(bool)> callback) {
    const StoreProduct* product = GetProduct(productID);
    if (product == nullptr || !product->availableToPurchase) {
        logging::Warning("StoreManager: {0} cannot be bought now", productID);
        if (callback) callback(false);
        return;
    }
    // Id and callback are stored before the service starts, so that an outcome arriving inside
    // InitiatePurchase finds them.
    clickproductid = std::string(productID);
    purchaseCallback = std::move(callback);
    service.InitiatePurchase(*product);
}

void StoreManager::RestorePurchases() {
    Account* account = Account::Current();
    if (account == nullptr) return;
    account->IOS_ReStorePurchaseState_check = ReStorePurchaseCheckState::Start;
    account->IOS_ReStorePurchaseState = ReStorePurchaseState::Nothing;
    if (!initialized || !service.CanRestore()) {
        account->IOS_ReStorePurchaseState_check = ReStorePurchaseCheckState::End;
        return;
    }
    service.RestoreTransactions([] {
        // The account is looked up again, as another one or none may be current when the store
        // finishes.
        if (Account* current = Account::Current()) current->IOS_ReStorePurchaseState_check = ReStorePurchaseCheckState::End;
    });
}

void StoreManager::OnInitialized() {
    initialized = true;
    initializing = false;
    logging::Info("StoreManager: the store is ready");
}

void StoreManager::OnInitializeFailed(std::string_view reason) {
    // `initialized` stays false, so a later Initialize can try again.
    initializing = false;
    logging::Warning("StoreManager: the store did not start: {0}", reason);
}

void StoreManager::ProcessPurchase(const StoreProduct& product) {
    const std::optional<GooglePurchaseJson> purchase = GooglePurchaseJson::FromReceipt(product.receipt);
    // The id inside the receipt decides, not `product.id`: with "a" pressed and a receipt naming
    // "b", the purchase goes to ReportDelivered and the shop gets false.
    const bool pressed = purchaseCallback && purchase && purchase->productId == clickproductid;
    if (pressed) {
        Answer(billing.SendCheckBilling_AOS(product, clickproductid));
        return;
    }
    // Paid for all the same: written down, reported and given like a report sent again at start-up.
    if (purchase) {
        logging::Info("StoreManager: a purchase of {0} arrived that no shop waits for", purchase->productId);
        billing.ReportDelivered(product);
    } else {
        logging::Error("StoreManager: a delivered purchase of {0} has no readable receipt", product.id);
    }
    Answer(false);
}

void StoreManager::OnPurchaseFailed(const StoreProduct& product, std::string_view reason) {
    logging::Info("StoreManager: the purchase of {0} ended: {1}", product.id, reason);
    Answer(false);
}

void StoreManager::Answer(bool bought) {
    // The callback is taken out and the field cleared before it runs, so a callback that starts
    // another Purchase does not lose the new one. With none waiting, nothing happens.
    std::function<void(bool)> callback = std::move(purchaseCallback);
    purchaseCallback = nullptr;
    if (callback) callback(bought);
}
