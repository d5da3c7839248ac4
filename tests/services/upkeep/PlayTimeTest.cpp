#include <gtest/gtest.h>

#include <cmath>

#include "services/upkeep/PlayTimeCounter.h"
#include "tests/services/upkeep/UpkeepFixture.h"

namespace {

class PlayTimeTest : public UpkeepTest {};

// 200 hours at 60 frames a second: a float sum of the frame times stops at 2^19 s (about 146 h).
TEST_F(PlayTimeTest, TwoHundredHoursAtSixtyFramesCountWithinATenthOfAPercent) {
    constexpr float frameSeconds = 1.0f / 60.0f;
    constexpr long frames = 200L * 3600L * 60L;
    account.m_playtime_checkstart = true;
    PlayTimeCounter counter;
    for (long frame = 0; frame < frames; ++frame) counter.Add(account, frameSeconds);
    const double expected = 200.0 * 3600.0;
    EXPECT_NEAR(account.m_playtime, expected, expected * 0.001);
}

TEST_F(PlayTimeTest, CountsGameTimeOnlyWhileTheStartSceneHasSwitchedItOn) {
    world.RunFrames(1);
    upkeep.OnFrame();
    EXPECT_EQ(account.m_playtime, 0.0f);

    account.m_playtime_checkstart = true;
    for (int frame = 0; frame < 60; ++frame) {
        world.RunFrames(1);
        upkeep.OnFrame();
    }
    EXPECT_NEAR(account.m_playtime, 1.0f, 1e-4f);

    // Paused: the game clock stands, and so does the play time.
    world.SetTimeScale(0.0f);
    world.RunFrames(1);
    upkeep.OnFrame();
    EXPECT_NEAR(account.m_playtime, 1.0f, 1e-4f);
}

TEST_F(PlayTimeTest, AProfileLoadedMeanwhileIsCountedOnFromItsOwnValue) {
    account.m_playtime_checkstart = true;
    PlayTimeCounter counter;
    counter.Add(account, 10.0f);
    account.m_playtime = 5000.0f;  // a restored snapshot
    counter.Add(account, 1.0f);
    EXPECT_EQ(account.m_playtime, 5001.0f);
}

}  // namespace
