#pragma once
// What the shop sells for money: each product's store id, the code the purchase list and the
// product names know it by (Account::GetProductName), the tab and entry that show it, and the texts
// of its analytics events. The store hands over what was bought (PurchaseGrant); the shop only
// shows it and writes the code down.

#include <array>
#include <string_view>

#include "core/profile/GlobalDefine.h"

enum class ShopProductKind { Carats, RemoveAds, Package, OneTimePackage };

struct ShopProduct {
    int code;
    std::string_view id;
    int tab;                     // 1 carats, 2 packages
    std::string_view entry;      // the entry's name in its tab's list
    ShopProductKind kind;
    std::string_view clickEvent;
    std::string_view eventStem;  // + "_complete" / "_cancle"
};

inline constexpr std::array<ShopProduct, 10> kShopProducts{{
    {1, GlobalDefine::IAP_PRODUCT_IDS[0], 1, "Group_Item1", ShopProductKind::Carats, "carat_300_click", "carat_300"},
    {2, GlobalDefine::IAP_PRODUCT_IDS[1], 1, "Group_Item2", ShopProductKind::Carats, "carat_550_click", "carat_550"},
    // The 1200-carat pack's press has always been counted under its old size.
    {3, GlobalDefine::IAP_PRODUCT_IDS[2], 1, "Group_Item3", ShopProductKind::Carats, "carat_1000_click", "carat_1200"},
    {4, GlobalDefine::IAP_PRODUCT_IDS[3], 1, "Group_Item4", ShopProductKind::Carats, "carat_3900_click", "carat_3900"},
    {5, GlobalDefine::IAP_PRODUCT_IDS[4], 1, "Group_Item5", ShopProductKind::Carats, "carat_7000_click", "carat_7000"},
    {6, GlobalDefine::IAP_PRODUCT_IDS[5], 1, "Group_Item6", ShopProductKind::Carats, "carat_17000_click", "carat_17000"},
    {7, GlobalDefine::IAP_PRODUCT_IDS_RemoveAds, 1, "Group_Item7", ShopProductKind::RemoveAds, "removeads_click",
     "removeads"},
    {9, GlobalDefine::IAP_PRODUCT_PACKAGE_IDS[0], 2, "Group_Item1", ShopProductKind::Package, "package_normal_click",
     "package_normal"},
    {10, GlobalDefine::IAP_PRODUCT_PACKAGE_IDS[1], 2, "Group_Item2", ShopProductKind::Package, "package_special_click",
     "package_special"},
    {11, GlobalDefine::IAP_PRODUCT_PACKAGE_IDS[2], 2, "Group_Item_OneTime", ShopProductKind::OneTimePackage,
     "package_OneTime_click", "package_OneTime"},
}};

// The carats of the six packs, in the order of GlobalDefine::IAP_PRODUCT_IDS.
inline constexpr std::array<int, 6> kShopCaratRewards{300, 550, 1200, 3900, 7000, 17000};
