#pragma once
// The upkeep tests' world: an engine, an in-memory preference store that keeps the order of its
// record writes, a device clock the test sets, and a fresh profile that may be stored.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/profile/Account.h"
#include "platform/engine/testing/TestEngine.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "services/notifications/LocalNotifications.h"
#include "services/upkeep/PurchaseReportResend.h"
#include "services/upkeep/ServiceUpkeep.h"

// Keeps the key of every record (byte array) written, in order; a refused key fails its writes.
class OrderedPreferenceStore : public prefs::MemoryPreferenceStore {
public:
    bool SetBytes(std::string_view key, const prefs::Bytes& value) override {
        if (key == refusedKey) return false;
        byteWrites.emplace_back(key);
        return MemoryPreferenceStore::SetBytes(key, value);
    }
    int WritesOf(std::string_view key) const {
        int count = 0;
        for (const std::string& written : byteWrites) count += written == key ? 1 : 0;
        return count;
    }

    std::vector<std::string> byteWrites;
    std::string refusedKey;
};

class UpkeepTest : public ::testing::Test {
protected:
    UpkeepTest() {
        prefs::SetCurrent(&store);
        DateTime::SetClock([this] { return now; });
        LocalNotifications::Install(&notifications);
        account.profileSource = ProfileSource::FirstRun;
    }
    ~UpkeepTest() override {
        PurchaseReportResend::Install(nullptr);
        LocalNotifications::Install(nullptr);
        DateTime::SetClock({});
        prefs::SetCurrent(nullptr);
    }

    engine::testing::TestEngine world;
    OrderedPreferenceStore store;
    RecordingLocalNotifications notifications;
    DateTime now = DateTime::FromParts(2025, 3, 14, 15, 9, 26).value();
    Account account;
    ServiceUpkeep upkeep;
};
