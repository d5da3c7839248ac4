// A turn whose ball count has fallen to 0 or below still fires a volley that ends: one ball leaves,
// lands and hands the turn back.

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "tests/scene/AimSceneFixture.h"

namespace {

TEST_F(AimSceneFixture, AVolleyOfNoBallsFiresOneAndEnds) {
    Game* game = BeginAiming();
    ASSERT_NE(game, nullptr);
    for (int balls : {0, -3}) {
        SCOPED_TRACE(balls);
        ASSERT_TRUE(RunUntil([game] { return game->state == Game::State::Control && !game->aim.isDragging; }));
        logging::Capture capture;
        game->basicBallCount = balls;
        game->aim.weapon->SetWorldRotation(0.0f);
        game->volley._GameFireState = GameFireType::Ready;
        world.RunFrames(1);
        EXPECT_EQ(game->volley.fireballcount_1, 1);
        EXPECT_EQ(game->basicBallCount, 1);
        EXPECT_TRUE(capture.Contains("fires 1"));
        EXPECT_TRUE(RunUntil([game] { return game->state == Game::State::Ready; }))
            << "still in state " << static_cast<int>(game->state);
        EXPECT_EQ(game->touchgroundcount, 1);
    }
}

}  // namespace
