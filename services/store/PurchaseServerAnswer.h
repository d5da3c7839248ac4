#pragma once
// PurchaseServerAnswer: an answer of the purchase-report server as the game reads it. It counts
// only when the body is a JSON object with an integer "result", whatever the HTTP status.

#include <nlohmann/json.hpp>
#include <optional>

#include "platform/net/HttpClient.h"

struct PurchaseServerAnswer {
    int result = 0;
    nlohmann::json body;

    static std::optional<PurchaseServerAnswer> Read(const net::HttpAnswer& answer);
};
