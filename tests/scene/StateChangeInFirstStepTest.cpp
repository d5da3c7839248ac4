// A state routine that changes the state again in its first step, before its first wait: the aim
// on an empty board hands over to Ready at once. The routine of the latest state is the tracked
// one, so stopping the state machine stops it.

#include "tests/scene/GameSceneFixture.h"

namespace {

TEST_F(GameSceneFixture, TheRoutineOfAStateEnteredFromAFirstStepIsTheTrackedOne) {
    Game* game = LoadGame();
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->board.brickContainer->ChildCount(), 0);
    // The scene's own start clears the empty board first; its stage-end machine is put aside.
    ASSERT_TRUE(RunUntil([game] { return game->state == Game::State::GameClear; }));
    game->isgameclear_playing = false;

    game->ChangeState(Game::State::Control);
    ASSERT_EQ(game->state, Game::State::Ready) << "the aim on an empty board hands over to Ready";
    EXPECT_TRUE(game->stateCoroutine.IsRunning()) << "Ready's routine is the tracked one";

    game->ReleaseObj();
    EXPECT_FALSE(game->stateCoroutine.IsRunning());
    world.RunFrames(600);
    EXPECT_EQ(game->state, Game::State::None) << "no routine drives the released scene on";
    EXPECT_FALSE(game->isgameclear_playing);
    EXPECT_FALSE(game->isgameover_playing);
}

}  // namespace
