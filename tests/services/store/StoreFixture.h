/*
 * Connects the pieces so that a test can follow a purchase from receipt to stored record. Billing
 * posts through the fake client, while profile and queue writes go to the preference store made
 * current for the test's lifetime. Delivered and Record build the two ends of that path from the
 * same name and order, so they can be compared directly.
 */
#pragma once
// The store tests' world: an in-memory preference store that keeps the order of its record writes,
// a fresh profile, the fake HTTP client and a BillingMgr over it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/profile/Account.h"
#include "core/profile/SaveDataUtility.h"
#include "platform/engine/testing/TestEngine.h"
#include "platform/log/Log.h"
#include "platform/net/FakeHttpClient.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "services/store/BillingMgr.h"
#include "services/store/PendingPurchaseQueue.h"
#include "services/store/StoreReceipt.h"

class WriteOrderStore : public prefs::MemoryPreferenceStore {
public:
    bool SetBytes(std::string_view key, const prefs::Bytes& value) override {
        // Noted before the write is passed on, so the list holds attempts in call order, repeats
        // included.
        byteWrites.emplace_back(key);
        return MemoryPreferenceStore::SetBytes(key, value);
    }
    std::vector<std::string> byteWrites;
};

class StoreTest : public ::testing::Test {
protected:
    static constexpr const char* Url = "https://pay.example.com:3000/request/";
    static constexpr const char* Package = "com.varokgames.qelvo";

    StoreTest() {
        prefs::SetCurrent(&store);
        account.profileSource = ProfileSource::FirstRun;
    }
    // Runs before the members are destroyed, so the current store is cleared while it still
    // exists.
    ~StoreTest() override { prefs::SetCurrent(nullptr); }

    static std::string Id(std::string_view name) { return "com.varokgames.qelvo.iap." + std::string(name); }
    static StoreProduct Delivered(std::string_view name, std::string_view order) {
        return {Id(name), true, "", StoreReceipt::Make(Package, Id(name), order, "token-" + std::string(order))};
    }
    // The queue entry expected for Delivered with the same arguments: order A gives token-A and
    // receiptDesc A, with receiptData empty for store 1.
    static Save_Purchase Record(std::string_view name, std::string_view order) {
        return {1, Package, Id(name), "token-" + std::string(order), "", std::string(order)};
    }

    engine::testing::TestEngine world;
    WriteOrderStore store;
    Account account;
    net::FakeHttpClient http;
    BillingMgr billing{http, Url, Package};
};
