#pragma once
// DesktopTestStore: the store a desktop player meets, a test store of our own. Products and their
// price texts come from a catalogue (JSON text: {"products":[{"id":...,"price":"$0.99"}, ...]}); a
// purchase asks the player through the PurchaseConfirmation (when one is set) and then ends as the
// setting "store.desktop.outcome" says: "success" (delivered with a receipt), "cancelled",
// "failed", or "pending" (delivered at the next start, to nobody waiting). Every answer reaches the
// listener on the main loop.

#include <filesystem>
#include <string>
#include <vector>

#include "services/store/PurchaseService.h"
#include "services/store/desktop/PurchaseConfirmation.h"

class DesktopTestStore : public PurchaseService {
public:
    // The preference key of purchases left pending, delivered at the next start.
    static constexpr std::string_view PendingKey = "store.desktop.pending";

    explicit DesktopTestStore(std::string catalogueJson, std::string packageName);
    // The catalogue's text from a file (the setting "store.desktop.catalogue", under the assets);
    // empty (logged) when it cannot be read, and the store then does not start.
    static std::string ReadCatalogue(const std::filesystem::path& file);

    void Initialize(const std::vector<std::string>& consumableIds, PurchaseServiceListener& listener) override;
    const StoreProduct* GetProduct(std::string_view productId) const override;
    void InitiatePurchase(const StoreProduct& product) override;

    // Not owned; nullptr buys without asking (tests and scripted runs).
    PurchaseConfirmation* confirmation = nullptr;

private:
    void Finish(const std::string& productId, bool buy);
    void Deliver(const std::string& productId);

    std::string catalogueJson;
    std::string packageName;
    std::vector<StoreProduct> products;
    PurchaseServiceListener* listener = nullptr;
    int ordersMade = 0;
};
