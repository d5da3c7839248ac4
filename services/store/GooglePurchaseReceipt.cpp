/*
 * Unwraps three nested levels of JSON text and reads four fields from the innermost one. A level
 * that fails gives a discarded value, which the next step passes on, so one test at the end covers
 * them all. Malformed JSON comes out as an empty optional, not as an exception.
 */
#include "services/store/GooglePurchaseReceipt.h"

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"

namespace {

using nlohmann::json;

// The object held as text under `key` of `outer`, or a discarded value.
json Inner(const json& outer, const char* key) {
    if (!outer.is_object()) return json(json::value_t::discarded);
    const auto found = outer.find(key);
    if (found == outer.end() || !found->is_string()) return json(json::value_t::discarded);
    json inner = json::parse(found->get<std::string>(), nullptr, false);
    return inner.is_object() ? inner : json(json::value_t::discarded);
}

// A missing or null field gives an empty string and does not fail the receipt; a number 42 becomes
// "42".
std::string Text(const json& record, const char* key) {
    const auto found = record.find(key);
    if (found == record.end() || found->is_null()) return {};
    if (found->is_string()) return found->get<std::string>();
    return found->dump();
}

}  // namespace

std::optional<GooglePurchaseJson> GooglePurchaseJson::FromReceipt(std::string_view receipt) {
    const json outer = json::parse(receipt, nullptr, false);
    const json record = Inner(Inner(outer, "Payload"), "json");
    if (record.is_discarded()) {
        logging::Warning("GooglePurchaseReceipt: the receipt cannot be read ({0} bytes)", receipt.size());
        return std::nullopt;
    }
    return GooglePurchaseJson{Text(record, "orderId"), Text(record, "packageName"), Text(record, "productId"),
                              Text(record, "purchaseToken")};
}
