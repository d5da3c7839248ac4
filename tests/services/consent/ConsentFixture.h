#pragma once
// The consent step's world: an engine, a fresh profile, a scripted consent module and a recording
// analytics service. "Analytics ready" means FirebaseMgr has started; "not ready" holds the
// service's start-up answer until the test releases it.

#include <gtest/gtest.h>

#include "core/profile/Account.h"
#include "platform/engine/testing/TestEngine.h"
#include "platform/settings/Settings.h"
#include "services/analytics/FirebaseMgr.h"
#include "services/analytics/RecordingAnalytics.h"
#include "services/consent/Admgr_UMP.h"
#include "services/consent/ScriptedConsentModule.h"

struct ConsentWorld {
    ConsentWorld() {
        settings::SetCurrent(&configuration);
        ConsentModule::Install(&module);
        AnalyticsService::Install(&analytics);
    }
    ~ConsentWorld() {
        AnalyticsService::Install(nullptr);
        ConsentModule::Install(nullptr);
        settings::SetCurrent(nullptr);
        Admgr_UMP::raiseAdEventsOnMainLoop = nullptr;
    }
    ConsentWorld(const ConsentWorld&) = delete;
    ConsentWorld& operator=(const ConsentWorld&) = delete;

    void StartAnalytics(bool ready) {
        analytics.answering = ready ? RecordingAnalytics::Answering::AtOnce : RecordingAnalytics::Answering::Held;
        FirebaseMgr::Instance();
        world.RunFrames(1);
        ASSERT_EQ(FirebaseMgr::Instance()->IsLoadEnd(), ready);
    }
    // Lets a held start-up answer through and runs the frame that takes it.
    void FinishAnalyticsStart() {
        analytics.AnswerHeld();
        world.RunFrames(1);
    }

    settings::Settings configuration;
    engine::testing::TestEngine world;
    Account account;
    ScriptedConsentModule module;
    RecordingAnalytics analytics;
};

class ConsentStepTest : public ::testing::Test, protected ConsentWorld {};
