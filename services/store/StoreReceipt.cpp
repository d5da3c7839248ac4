/*
 * Builds a receipt from the inside out: the record is dumped to text and put into the payload,
 * whose text goes into the receipt. Each dump escapes the quotes of the level below, and
 * GooglePurchaseJson::FromReceipt undoes the same nesting.
 */
#include "services/store/StoreReceipt.h"

#include <nlohmann/json.hpp>

std::string StoreReceipt::Make(std::string_view packageName, std::string_view productId, std::string_view orderId,
                               std::string_view purchaseToken) {
    nlohmann::ordered_json record;
    record["autoRenewing"] = false;
    record["orderId"] = orderId;
    record["packageName"] = packageName;
    record["productId"] = productId;
    record["purchaseTime"] = 0;
    record["purchaseState"] = 0;
    record["developerPayload"] = "";
    record["purchaseToken"] = purchaseToken;
    nlohmann::ordered_json payload;
    payload["json"] = record.dump();
    payload["signature"] = "";
    nlohmann::ordered_json receipt;
    receipt["Payload"] = payload.dump();
    return receipt.dump();
}
