#pragma once
// A store purchase waiting for the purchase-report server's answer ("SaveData_Pruchase").

#include <cstdint>
#include <string>

struct Save_Purchase {
    // 1 the Android store, 2 the Apple store.
    std::int32_t ostype = 0;
    std::string packageName;
    std::string productID;
    std::string purchaseToken;
    std::string receiptData;
    std::string receiptDesc;

    friend bool operator==(const Save_Purchase&, const Save_Purchase&) = default;
};
