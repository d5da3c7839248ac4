/*
 * Acts as a store on the desktop, with products from a JSON catalogue and the outcome of a
 * purchase from a setting. Initialize and InitiatePurchase post their answers to the main loop
 * instead of calling the listener directly. Finish chooses the outcome, and Deliver builds the
 * receipt. The posted tasks capture `this`, so the store and its listener must still exist when
 * they run.
 */
#include "services/store/desktop/DesktopTestStore.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/time/DateTime.h"
#include "platform/engine/MainLoopDispatcher.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/settings/Settings.h"
#include "services/store/StoreReceipt.h"

DesktopTestStore::DesktopTestStore(std::string catalogueJson, std::string packageName)
    : catalogueJson(std::move(catalogueJson)), packageName(std::move(packageName)) {}

std::string DesktopTestStore::ReadCatalogue(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) logging::Warning("DesktopTestStore: the catalogue {0} cannot be read", file.string());
    return text.str();
}

void DesktopTestStore::Initialize(const std::vector<std::string>& consumableIds, PurchaseServiceListener& serviceListener) {
    listener = &serviceListener;
    products.clear();
    const nlohmann::json catalogue = nlohmann::json::parse(catalogueJson, nullptr, false);
    if (!catalogue.is_object() || !catalogue.contains("products") || !catalogue["products"].is_array()) {
        logging::Warning("DesktopTestStore: the catalogue cannot be read; the store does not start");
        engine::MainLoopDispatcher::Post([this] { listener->OnInitializeFailed("no catalogue"); });
        return;
    }
    for (const std::string& id : consumableIds) {
        // Each registered id gets a record, but one the catalogue lacks stays unavailable, so
        // StoreManager::Purchase refuses it. When the catalogue lists an id twice, the later price
        // wins.
        StoreProduct product{id, false, "", ""};
        for (const auto& entry : catalogue["products"]) {
            if (entry.is_object() && entry.value("id", "") == id) {
                product.availableToPurchase = true;
                product.localizedPriceString = entry.value("price", "");
            }
        }
        products.push_back(std::move(product));
    }
    const std::string pending = prefs::Current().GetString(PendingKey);
    // The waiting id is removed so that one start delivers it, not each one; a start that failed
    // above leaves it stored.
    prefs::Current().DeleteKey(PendingKey);
    engine::MainLoopDispatcher::Post([this, pending] {
        // OnInitialized comes first, so the late purchase meets a listener that already knows the
        // store is ready.
        listener->OnInitialized();
        if (!pending.empty()) Deliver(pending);
    });
}

const StoreProduct* DesktopTestStore::GetProduct(std::string_view productId) const {
    for (const StoreProduct& product : products) {
        if (product.id == productId) return &product;
    }
    return nullptr;
}

void DesktopTestStore::InitiatePurchase(const StoreProduct& product) {
    // The posted tasks may outlive the reference, so they carry a copy of the id.
    const std::string id = product.id;
    if (confirmation == nullptr) {
        engine::MainLoopDispatcher::Post([this, id] { Finish(id, true); });
        return;
    }
    const bool asked = confirmation->Ask(product, [this, id](bool buy) {
        engine::MainLoopDispatcher::Post([this, id, buy] { Finish(id, buy); });
    });
    // Nothing is bought that the player was not asked about.
    if (!asked) engine::MainLoopDispatcher::Post([this, id] { Finish(id, false); });
}

void DesktopTestStore::Finish(const std::string& productId, bool buy) {
    const StoreProduct failed{productId, true, "", ""};
    // Read for each purchase, so a changed setting applies to the next one. The player's refusal
    // wins over it, and a value not named below counts as success.
    const std::string outcome = settings::Current().GetString("store.desktop.outcome", "success");
    if (!buy || outcome == "cancelled") {
        listener->OnPurchaseFailed(failed, "UserCancelled");
    } else if (outcome == "failed") {
        listener->OnPurchaseFailed(failed, "PaymentDeclined");
    } else if (outcome == "pending") {
        // The payment clears later: the purchase arrives at the next start, with no shop waiting.
        prefs::Current().SetString(PendingKey, productId);
    } else {
        Deliver(productId);
    }
}

void DesktopTestStore::Deliver(const std::string& productId) {
    const StoreProduct* known = GetProduct(productId);
    // The receipt goes into a copy, so the listed product stays without one. An id that is not
    // registered at this start is still delivered.
    StoreProduct delivered = known != nullptr ? *known : StoreProduct{productId, false, "", ""};
    // Order ids stay unique across starts, as the report server expects of real orders.
    const std::string order = "DESKTOP." + std::to_string(DateTime::UtcNow().Ticks()) + "." + std::to_string(++ordersMade);
    delivered.receipt = StoreReceipt::Make(packageName, productId, order, "desktop-token-" + order);
    listener->ProcessPurchase(delivered);
}
