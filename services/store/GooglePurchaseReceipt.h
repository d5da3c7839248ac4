#pragma once
// GooglePurchaseReceipt: the store's purchase record inside a product's receipt,
// {"Payload":"{\"json\":\"{...}\",\"signature\":\"...\"}"}: each level is JSON text inside the
// level above. The fields are read as texts; numbers and bools in them are taken as their text.

#include <optional>
#include <string>
#include <string_view>

struct GooglePurchaseJson {
    std::string orderId;
    std::string packageName;
    std::string productId;
    std::string purchaseToken;

    // None (logged without the receipt) when any level is missing or not JSON.
    static std::optional<GooglePurchaseJson> FromReceipt(std::string_view receipt);
};
