#pragma once
// A fresh game world for the ad manager: its own engine and profile, a fake ad network, a UTC clock
// the test moves, the consent step as a switch, and the analytics events it logged.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/profile/Account.h"
#include "core/time/DateTime.h"
#include "platform/engine/testing/TestEngine.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "services/ads/AdMgr.h"
#include "services/ads/FakeAdsSdk.h"

using Kind = FakeAdsSdk::Kind;
using Result = AdMgr::ADRewardType;

class AdsRig {
public:
    AdsRig() {
        prefs::SetCurrent(&store);
        DateTime::SetUtcClock([this] { return now; });
    }
    ~AdsRig() {
        DateTime::SetUtcClock(nullptr);
        prefs::SetCurrent(nullptr);
    }
    AdsRig(const AdsRig&) = delete;
    AdsRig& operator=(const AdsRig&) = delete;

    Account& Profile() { return *Account::Instance(); }

    // The manager made and wired as the app does; its start runs in the frames that follow.
    AdMgr& Made() {
        AdMgr& manager = *AdMgr::Instance();
        manager.logEvent = [this](std::string_view name) { events.emplace_back(name); };
        manager.consent.exists = [] { return true; };
        manager.consent.start = [this] { ++consentStarts; };
        manager.consent.done = [this] { return consentDone; };
        manager.consent.markDone = [this] { consentDone = true; };
        return manager;
    }
    // Made, consent passed and the network ready: rewarded slot 1 and the rewarded interstitial load.
    AdMgr& Started() {
        AdMgr& manager = Made();
        world.RunFrames(2);
        ads.CompleteInitialize();
        return manager;
    }
    // Started, and the start scene's other ads asked for (banners, interstitial, app-open ad).
    AdMgr& StartedWithAllAds() {
        AdMgr& manager = Started();
        manager.StartAdsLoad();
        world.RunFrames(1);
        return manager;
    }

    void AdvanceMinutes(int minutes) { now = now.AddTicks(minutes * 60 * DateTime::TicksPerSecond); }

    FakeAdsSdk ads;
    prefs::MemoryPreferenceStore store;
    engine::testing::TestEngine world;
    DateTime now = DateTime::Calendar(2026, 3, 1);
    std::vector<std::string> events;
    bool consentDone = true;
    int consentStarts = 0;
};

// Records every answer a screen's callback gets.
struct Answers {
    std::vector<Result> got;
    AdMgr::Callback Callback() {
        return [this](Result result) { got.push_back(result); };
    }
};
