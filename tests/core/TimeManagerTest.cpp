#include <gtest/gtest.h>

#include <sstream>

#include "core/time/TimeManager.h"

#include "core/profile/Account.h"
#include "platform/engine/testing/TestEngine.h"
#include "platform/log/Log.h"

namespace {

void Call(TimeManager& manager, char call) {
    switch (call) {
        case 'P': manager.Pause(); break;
        case 'R': manager.Resume(); break;
        case 'A': manager.AccelStart(); break;
        case 'E': manager.AccelEnd(); break;
    }
}

}  // namespace

// P = Pause, R = Resume, A = AccelStart, E = AccelEnd, applied in order to a fresh manager.
TEST(TimeManager, PauseCountAndTimeScaleAfterEachSequence) {
    struct Row {
        const char* calls;
        int pauseCount;
        float timeScale;
    };
    const Row rows[] = {
        {"", 0, 1.0f},
        {"P", 1, 0.0f},
        {"PP", 2, 0.0f},
        {"PPR", 1, 0.0f},    // two pauses, one resume: time still stands
        {"PPRR", 0, 1.0f},   // the second resume restarts it at 1
        {"R", 0, 1.0f},      // an unmatched resume is ignored: the counter stays at 0 ...
        {"RP", 1, 0.0f},     // ... so the next pause stops time
        {"RPR", 0, 1.0f},
        {"A", 0, 1.5f},
        {"AE", 0, 1.0f},
        {"PA", 1, 0.0f},     // a fast-forward never lifts an open pause
        {"PAR", 0, 1.5f},    // and applies once the pause closes
        {"AP", 1, 0.0f},
        {"APR", 0, 1.5f},    // resume restores the fast-forward
        {"APER", 0, 1.0f},   // ended during the pause: normal speed after it
        {"AAE", 0, 1.0f},
    };
    for (const Row& row : rows) {
        engine::testing::TestEngine world;
        logging::Capture quiet;
        TimeManager* manager = TimeManager::Instance();
        for (const char* call = row.calls; *call != '\0'; ++call) Call(*manager, *call);
        EXPECT_EQ(manager->GetPauseCount(), row.pauseCount) << row.calls;
        EXPECT_EQ(manager->IsPaused(), row.pauseCount > 0) << row.calls;
        EXPECT_EQ(engine::Time::TimeScale(), row.timeScale) << row.calls;
    }
}

TEST(TimeManager, UnmatchedResumeIsLogged) {
    engine::testing::TestEngine world;
    logging::Capture capture;
    TimeManager::Instance()->Resume();
    EXPECT_TRUE(capture.Contains("TimeManager.Resume"));
}

TEST(TimeManager, FastForwardSetsTheProfilesBackgroundScrollSpeed) {
    engine::testing::TestEngine world;
    TimeManager::Instance()->AccelStart();  // no profile yet: nothing to tell
    Account* account = Account::Instance();
    TimeManager::Instance()->AccelStart();
    EXPECT_EQ(account->_StreamBG_Accel, 3.0f);
    TimeManager::Instance()->AccelEnd();
    EXPECT_EQ(account->_StreamBG_Accel, 1.0f);
    EXPECT_TRUE(account->GetObject()->IsKeptAcrossScenes());
}

TEST(TimeManager, GameTimeStandsDuringAPauseAndTheManagerIsKept) {
    engine::testing::TestEngine world;
    TimeManager* manager = TimeManager::Instance();
    EXPECT_TRUE(manager->GetObject()->IsKeptAcrossScenes());
    EXPECT_EQ(manager->GetObject()->name, "TimeManager");
    manager->Pause();
    world.RunFrames(30);
    EXPECT_EQ(engine::Time::GameTime(), 0.0);
    EXPECT_EQ(engine::Time::DeltaTime(), 0.0f);
    EXPECT_GT(engine::Time::RealTime(), 0.49);
}
