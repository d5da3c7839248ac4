/*
 * Looks a store id up in one fixed table and applies the matching row to the account. Both public
 * methods share the same search, so they agree on which ids are known and on their codes. Grant
 * keeps no record of what it gave: a second call applies the row again, so the caller has to see
 * that a purchase is granted once.
 */
#include "services/upkeep/PurchaseGrant.h"

#include <array>

#include "core/profile/Account.h"
#include "core/profile/GlobalDefine.h"

namespace {

enum class GrantKind { Carats, RemoveAds, Package };

struct Product {
    std::string_view id;
    int code;
    GrantKind kind;
    // The carats of a pack, or the package kind of IncreasePackage.
    int amount;
};

// Code 8 belongs to no product the store sells.
constexpr std::array<Product, 10> products{{
    {GlobalDefine::IAP_PRODUCT_IDS[0], 1, GrantKind::Carats, 300},
    {GlobalDefine::IAP_PRODUCT_IDS[1], 2, GrantKind::Carats, 550},
    {GlobalDefine::IAP_PRODUCT_IDS[2], 3, GrantKind::Carats, 1200},
    {GlobalDefine::IAP_PRODUCT_IDS[3], 4, GrantKind::Carats, 3900},
    {GlobalDefine::IAP_PRODUCT_IDS[4], 5, GrantKind::Carats, 7000},
    {GlobalDefine::IAP_PRODUCT_IDS[5], 6, GrantKind::Carats, 17000},
    {GlobalDefine::IAP_PRODUCT_IDS_RemoveAds, 7, GrantKind::RemoveAds, 0},
    {GlobalDefine::IAP_PRODUCT_PACKAGE_IDS[0], 9, GrantKind::Package, 0},
    {GlobalDefine::IAP_PRODUCT_PACKAGE_IDS[1], 10, GrantKind::Package, 1},
    {GlobalDefine::IAP_PRODUCT_PACKAGE_IDS[2], 11, GrantKind::Package, 2},
}};

// Exact, case-sensitive match. The pointer leads into the static table, so it stays valid after
// the call.
const Product* Find(std::string_view productId) {
    for (const Product& product : products) {
        if (product.id == productId) return &product;
    }
    return nullptr;
}

}  // namespace

std::optional<int> PurchaseGrant::Grant(Account& account, std::string_view productId) {
    const Product* product = Find(productId);
    if (product == nullptr) return std::nullopt;
    // The fourth carat pack, for example, adds 3900 carats and returns code 4.
    switch (product->kind) {
        case GrantKind::Carats:
            account.IncreaseCoin(product->amount);
            break;
        case GrantKind::RemoveAds:
            account.ADFREEBUY(true);
            break;
        case GrantKind::Package:
            account.IncreasePackage(product->amount);
            break;
    }
    return product->code;
}

std::optional<int> PurchaseGrant::CodeOf(std::string_view productId) {
    if (const Product* product = Find(productId)) return product->code;
    return std::nullopt;
}
