#pragma once
// Constants of the store: the ten in-app products, which the store registers as consumables.
// The two store links are settings (the app's page and the maker's page), handed in at start-up.

#include <array>
#include <string>
#include <string_view>

struct GlobalDefine {
    // Carat packs, cheapest first.
    static constexpr std::array<std::string_view, 6> IAP_PRODUCT_IDS = {
        "com.varokgames.qelvo.iap.carat300",  "com.varokgames.qelvo.iap.carat550",
        "com.varokgames.qelvo.iap.carat1200", "com.varokgames.qelvo.iap.carat3900",
        "com.varokgames.qelvo.iap.carat7000", "com.varokgames.qelvo.iap.carat17000",
    };
    static constexpr std::array<std::string_view, 3> IAP_PRODUCT_PACKAGE_IDS = {
        "com.varokgames.qelvo.iap.bundle_a",
        "com.varokgames.qelvo.iap.bundle_b",
        "com.varokgames.qelvo.iap.bundlelimit",
    };
    static constexpr std::string_view IAP_PRODUCT_IDS_RemoveAds = "com.varokgames.qelvo.iap.removeads";

    // Set once from the settings when the app starts; empty until then.
    static inline std::string APP_STORE_URL;
    static inline std::string APP_STORE_DEVELOP_URL;
};
