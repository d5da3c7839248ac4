#include <vector>

#include "platform/engine/Engine.h"
#include "tests/scene/GameSceneFixture.h"

namespace {

TEST_F(GameSceneFixture, ChangeStateStartsEachStatesRoutineOrArmsItsMachine) {
    Game* game = LoadGame();
    ASSERT_NE(game, nullptr);
    // A piece on the board, so that the aim waits for a press instead of handing over to Ready.
    engine::CreateObject("block", game->board.brickContainer.Get());
    struct Row {
        Game::State state;
        bool routine;    // a state routine runs
        bool gameOver;   // the game-over machine is armed at step 0
        bool gameClear;  // the stage-clear machine is armed at step 0
    };
    const std::vector<Row> rows{
        {Game::State::Control, true, false, false},   {Game::State::Waiting, true, false, false},
        {Game::State::Ready, true, false, false},     {Game::State::GameOver, false, true, false},
        {Game::State::GameClear, false, false, true}, {Game::State::None, false, false, false},
        {Game::State::Ready_Classic, false, false, false},
    };
    for (const Row& row : rows) {
        // Start from a running aim routine, so that every row also shows the old routine stopping.
        game->ChangeState(Game::State::Control);
        const engine::RoutineHandle before = game->stateCoroutine;
        ASSERT_TRUE(before.IsRunning());
        game->isgameover_playing = game->isgameclear_playing = false;
        game->m_process_gameover_state = game->m_process_gameclear_state = 5;

        game->ChangeState(row.state);
        const int index = static_cast<int>(row.state);
        EXPECT_EQ(game->state, row.state) << index;
        EXPECT_FALSE(before.IsRunning()) << index;
        EXPECT_EQ(game->stateCoroutine.IsRunning(), row.routine) << index;
        EXPECT_EQ(game->isgameover_playing, row.gameOver) << index;
        EXPECT_EQ(game->isgameclear_playing, row.gameClear) << index;
        EXPECT_EQ(game->m_process_gameover_state, row.gameOver ? 0 : 5) << index;
        EXPECT_EQ(game->m_process_gameclear_state, row.gameClear ? 0 : 5) << index;
    }
}

TEST_F(GameSceneFixture, ChangeStateToTheCurrentStateStartsAFreshRoutine) {
    Game* game = LoadGame();
    ASSERT_NE(game, nullptr);
    // A piece on the board, so that the aim waits for a press instead of handing over to Ready.
    engine::CreateObject("block", game->board.brickContainer.Get());
    game->ChangeState(Game::State::Control);
    const engine::RoutineHandle first = game->stateCoroutine;
    game->ChangeState(Game::State::Control);
    EXPECT_FALSE(first.IsRunning());
    EXPECT_TRUE(game->stateCoroutine.IsRunning());
    EXPECT_FALSE(game->stateCoroutine == first);
    // The old routine stays stopped over later frames.
    world.RunFrames(3);
    EXPECT_FALSE(first.IsRunning());
}

TEST_F(GameSceneFixture, InstanceFollowsTheLiveControllerAcrossAReplay) {
    Game* first = LoadGame();
    ASSERT_NE(first, nullptr);
    const engine::Ref<Game> firstGame = first;

    Game* second = LoadGame();
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(firstGame);  // the first controller is gone with its scene
    EXPECT_EQ(Game::instance.Get(), second);

    // A controller that is no longer the instance leaves the field alone when it goes.
    Game* third = nullptr;
    world.Build([&third] { third = GameScene::Build()->GetComponent<Game>(); });
    ASSERT_EQ(Game::instance.Get(), third);
    engine::Destroy(second->GetObject());
    world.RunFrames(1);
    EXPECT_EQ(Game::instance.Get(), third);

    // Leaving for another scene clears it.
    world.LoadScene("Title", [] { engine::CreateObject("Title"); });
    EXPECT_EQ(Game::instance.Get(), nullptr);
}

}  // namespace
