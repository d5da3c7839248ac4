/*
 * Turns an HTTP answer into a range-checked result code with its JSON body, or into nothing when a
 * check fails.
 */
#include "services/store/PurchaseServerAnswer.h"

#include <limits>

std::optional<PurchaseServerAnswer> PurchaseServerAnswer::Read(const net::HttpAnswer& answer) {
    if (!answer.Answered() || answer.body.empty()) return std::nullopt;
    nlohmann::json body = nlohmann::json::parse(answer.body, nullptr, false);
    if (!body.is_object()) return std::nullopt;
    const auto result = body.find("result");
    if (result == body.end() || !result->is_number_integer()) return std::nullopt;
    // The parser holds non-negative integers as unsigned, so each sign has its own range check:
    // 2147483648 is refused here, where get<int>() would narrow it.
    if (result->is_number_unsigned()) {
        if (result->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
    } else {
        const std::int64_t value = result->get<std::int64_t>();
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
    }
    // `result` points into `body`, so the number must be read before the body is moved; braces
    // evaluate left to right.
    return PurchaseServerAnswer{result->get<int>(), std::move(body)};
}
