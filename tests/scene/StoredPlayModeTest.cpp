// The play mode comes from the profile's stored number: a number that no mode has (a damaged
// record) plays stage mode, logged, instead of a game that sets up no mode at all.

#include "platform/log/Log.h"
#include "tests/scene/GameSceneFixture.h"

namespace {

TEST_F(GameSceneFixture, AStoredNumberThatNoModeHasPlaysStageMode) {
    logging::Capture log;
    Game* game = Begin(7, 1);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->_gamemode, PlayMode::Stage);
    EXPECT_TRUE(log.Contains("play mode 7 is unknown"));
    ASSERT_TRUE(RunUntil([game] { return game->state == Game::State::Control; }));
    EXPECT_GT(game->board.blockcount, 0);
    EXPECT_EQ(game->basicBallCount, 60);
}

}  // namespace
