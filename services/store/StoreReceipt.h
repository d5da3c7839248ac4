#pragma once
// StoreReceipt: a receipt in the Android store's nested form, as the fake and desktop stores hand
// it over with a delivered product.

#include <string>
#include <string_view>

struct StoreReceipt {
    static std::string Make(std::string_view packageName, std::string_view productId, std::string_view orderId,
                            std::string_view purchaseToken);
};
