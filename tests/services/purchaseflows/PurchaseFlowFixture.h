#pragma once
// The purchase flows' world: a profile in a preference store, the game's HTTP client and
// BillingMgr pointed at a purchase test server, and store deliveries whose receipts are written
// here in the store's nested form (a JSON text inside a JSON text inside a JSON text).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/profile/Account.h"
#include "platform/engine/testing/TestEngine.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "services/store/BillingMgr.h"
#include "services/store/PurchaseService.h"
#include "services/upkeep/PurchaseReportResend.h"
#include "services/upkeep/ServiceUpkeep.h"
#include "tests/services/purchaseflows/PurchaseServerProcess.h"

namespace purchaseflows {

inline constexpr std::string_view kPackage = "com.varokgames.qelvo";

inline std::string ProductId(std::string_view name) { return "com.varokgames.qelvo.iap." + std::string(name); }

// The receipt a store hands over with a delivered purchase.
inline std::string Receipt(const std::string& productId, const std::string& orderId, const std::string& token) {
    const nlohmann::json record = {{"autoRenewing", false},      {"orderId", orderId},
                                   {"packageName", kPackage},    {"productId", productId},
                                   {"purchaseTime", 1735000000000}, {"purchaseState", 0},
                                   {"developerPayload", ""},     {"purchaseToken", token}};
    const nlohmann::json payload = {{"json", record.dump()}, {"signature", "c2lnbmVkIGJ5IHRoZSBzdG9yZQ=="}};
    return nlohmann::json{{"Payload", payload.dump()}}.dump();
}

// A delivered purchase of the product `name` ("carat300"); `serial` makes its order and token.
inline StoreProduct Delivered(std::string_view name, int serial) {
    StoreProduct product;
    product.id = ProductId(name);
    product.availableToPurchase = true;
    product.localizedPriceString = "1,200";
    product.receipt = Receipt(product.id, "GPA.3312-0000-" + std::to_string(serial),
                              "token-" + std::to_string(serial) + "-never-in-a-log");
    return product;
}

inline BillingMgr::Limits ShortLimits() {
    BillingMgr::Limits limits;
    limits.firstReportMs = 1500;
    limits.resendMs = 1500;
    limits.customerServiceMs = 1500;
    limits.connectMs = 1500;
    return limits;
}

// One profile and one BillingMgr against `server`, as a start of the game has them.
class PurchaseFlowTest : public ::testing::Test {
protected:
    PurchaseFlowTest() {
        prefs::SetCurrent(&store);
        account.profileSource = ProfileSource::FirstRun;
    }
    ~PurchaseFlowTest() override {
        PurchaseReportResend::Install(nullptr);
        prefs::SetCurrent(nullptr);
    }

    // Points the game at `url` with `caFile` as its only authority ("" for the system's).
    void Connect(const std::string& url, const std::string& caFile = "") {
        billing.reset();
        http = std::make_unique<net::CurlHttpClient>(caFile);
        billing = std::make_unique<BillingMgr>(*http, url, std::string(kPackage), ShortLimits());
        PurchaseReportResend::Install(billing.get());
    }
    // The start-up checks of a new start: pending reports are sent again.
    void NextStart() { ServiceUpkeep().LoadData_purchase(); }

    engine::testing::TestEngine world;
    prefs::MemoryPreferenceStore store;
    Account account;
    std::unique_ptr<net::CurlHttpClient> http;
    std::unique_ptr<BillingMgr> billing;
};

}  // namespace purchaseflows
