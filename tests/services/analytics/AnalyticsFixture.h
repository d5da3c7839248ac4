#pragma once
// FirebaseMgr's world: an engine, a fresh profile, the recording analytics and crash-report
// services, and settings the test can change before FirebaseMgr is made.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/profile/Account.h"
#include "platform/engine/testing/TestEngine.h"
#include "platform/settings/Settings.h"
#include "services/analytics/FirebaseMgr.h"
#include "services/analytics/RecordingAnalytics.h"

class AnalyticsTest : public ::testing::Test {
protected:
    AnalyticsTest() {
        settings::SetCurrent(&configuration);
        AnalyticsService::Install(&analytics);
        CrashReports::Install(&crashes);
    }
    ~AnalyticsTest() override {
        CrashReports::Install(nullptr);
        AnalyticsService::Install(nullptr);
        settings::SetCurrent(nullptr);
    }

    // Makes FirebaseMgr, which starts the service, and runs the frame that takes a prompt answer.
    FirebaseMgr& Start() {
        FirebaseMgr* firebase = FirebaseMgr::Instance();
        world.RunFrames(1);
        return *firebase;
    }

    settings::Settings configuration;
    engine::testing::TestEngine world;
    Account account;
    RecordingAnalytics analytics;
    RecordingCrashReports crashes;
};
