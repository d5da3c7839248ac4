// A stage played again and again, as a player restarts it from the pause menu or replays it from the
// result screen, sometimes with the balls still flying: every start has its bricks, and every piece
// taken from the pools is back in them when the next game starts.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "board/pools/ObjectPoolManager.h"
#include "board/pools/ObjectPoolManager_Ball.h"
#include "board/pools/ObjectPoolManager_Effect.h"
#include "board/pools/ObjectPoolManager_Effect_Item.h"
#include "platform/engine/Scenes.h"
#include "platform/ui/TestApi.h"
#include "play/screens/PauseScreen.h"
#include "tests/scene/StageEndFixture.h"

namespace {

// The parked (free) clones of each pool manager.
struct FreeClones {
    int pieces = 0, balls = 0, effects = 0, effectItems = 0;
    bool operator==(const FreeClones&) const = default;
};

void PrintTo(const FreeClones& free, std::ostream* out) {
    *out << "{pieces " << free.pieces << ", balls " << free.balls << ", effects " << free.effects
         << ", effect items " << free.effectItems << "}";
}

int Parked(const engine::Object* home) {
    int parked = 0;
    for (int index = 0; index < home->ChildCount(); ++index) {
        if (!home->Child(index)->ActiveSelf()) ++parked;
    }
    return parked;
}

FreeClones Free() {
    return {Parked(ObjectPoolManager::Instance()->GetObject()), Parked(ObjectPoolManager_Ball::Instance()->GetObject()),
            Parked(ObjectPoolManager_Effect::Instance()->GetObject()),
            Parked(ObjectPoolManager_Effect_Item::Instance()->GetObject())};
}

class ReplayedStageTest : public StageEndFixture {
protected:
    // How one game is left for the next start of the same stage.
    using Leave = std::function<void(ReplayedStageTest&, Game&)>;

    // The next controller, begun and in Control with its start sequence over.
    Game* NextStart() {
        const bool started = RunUntil(
            [] {
                Game* game = Game::instance.Get();
                return game != nullptr && !game->sceneReleased && game->state == Game::State::Control &&
                       game->m_playstart_ani_state == 0 && !(game->noclickobj && game->noclickobj->ActiveSelf());
            },
            600);
        return started ? Game::instance.Get() : nullptr;
    }

    static int BricksOnBoard(Game& game) {
        engine::Object* bricks = game.board.brickContainer.Get();
        int active = 0;
        for (int index = 0; bricks != nullptr && index < bricks->ChildCount(); ++index) {
            if (bricks->Child(index)->ActiveSelf()) ++active;
        }
        return active;
    }

    // Fires `balls` balls straight up and lets `frames` frames pass.
    void FireUp(Game& game, int balls, int frames) {
        game.basicBallCount = balls;
        game.aim.weapon->SetWorldRotation(0.0f);
        game.volley._GameFireState = GameFireType::Ready;
        world.RunFrames(frames);
    }

    static void RestartFromPauseMenu(ReplayedStageTest& test, Game& game) {
        ASSERT_TRUE(ui::Click("UI Root/Panel_Game/Anchor_Center/Tops/TopsAni/Button_Pause"));
        ASSERT_TRUE(game.gamePausePanel->IsOpen());
        ASSERT_TRUE(ui::Click("UI Root/Panel_GamePause/Group_Content/Sprite_Background/Button_Restart"));
        // The confirmation's OK takes touches after its lock.
        test.world.RunFrames(40);
        ASSERT_TRUE(ui::Click("UI Root/Panel_GamePause/Panel_exit/Group_Content/Sprite_Background/Button_ok"));
        ASSERT_TRUE(game.sceneReleased);
    }

    // Lost: the continue offer declined, then Replay on the result screen.
    static void ReplayAfterLoss(ReplayedStageTest& test, Game& game) {
        game.ChangeState(Game::State::GameOver);
        ASSERT_TRUE(test.RunUntil([&] { return test.OfferOf(game) != nullptr && test.OfferOf(game)->callback; }, 120));
        test.OfferOf(game)->Answer(MessageResult::No);
        ASSERT_TRUE(test.RunUntil(
            [&] { return test.ClearScreenOf(game) != nullptr && test.ClearScreenOf(game)->callback; }, 120));
        test.ClearScreenOf(game)->Answer(MessageResult::ClearReplay);
        ASSERT_TRUE(game.sceneReleased);
    }

    // Plays `stage` `starts` times, leaving each game by `leave` after `volleyBalls` balls were
    // fired (none: no volley) and `flightFrames` frames of flight.
    void PlayAgainAndAgain(int stage, int starts, const Leave& leave, int volleyBalls, int flightFrames) {
        Game* game = Playing(0, stage);
        ASSERT_NE(game, nullptr);
        game = NextStart();
        ASSERT_NE(game, nullptr);
        const int bricks = BricksOnBoard(*game);
        ASSERT_GT(bricks, 0);
        const FreeClones atFirstStart = Free();
        for (int start = 2; start <= starts; ++start) {
            SCOPED_TRACE("start " + std::to_string(start));
            if (volleyBalls > 0) {
                FireUp(*game, volleyBalls, flightFrames);
                ASSERT_FALSE(game->volley.firedBalls.empty()) << "no ball is flying";
            }
            leave(*this, *game);
            if (HasFatalFailure()) return;
            game = NextStart();
            ASSERT_NE(game, nullptr) << "the stage did not start again";
            ASSERT_EQ(BricksOnBoard(*game), bricks);
            ASSERT_EQ(Free(), atFirstStart) << "pieces were lost to the pools";
        }
    }
};

TEST_F(ReplayedStageTest, EveryRestartFromThePauseMenuStartsWithTheWholeBoard) {
    struct Row {
        const char* name;
        int stage;
        int volleyBalls;
        int flightFrames;
    };
    const std::vector<Row> rows{
        {"nine columns, no volley", 1, 0, 0},
        {"eleven columns, no volley", 2, 0, 0},
        {"nine columns, left while the balls fly", 1, 12, 25},
        {"eleven columns, left while the balls fly", 2, 12, 25},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PlayAgainAndAgain(row.stage, 20, RestartFromPauseMenu, row.volleyBalls, row.flightFrames);
        if (HasFatalFailure()) return;
    }
}

TEST_F(ReplayedStageTest, EveryReplayAfterALossStartsWithTheWholeBoard) {
    for (int stage : {1, 2}) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        PlayAgainAndAgain(stage, 20, ReplayAfterLoss, 0, 0);
        if (HasFatalFailure()) return;
    }
}

// The scene loaded over the last one by the test engine itself, every other time with the balls flying.
TEST_F(ReplayedStageTest, EveryReloadOfTheTestEngineStartsWithTheWholeBoard) {
    for (int stage : {1, 2}) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        Game* game = Playing(0, stage);
        ASSERT_NE(game, nullptr);
        const int bricks = BricksOnBoard(*game);
        ASSERT_GT(bricks, 0);
        const FreeClones atFirstStart = Free();
        for (int start = 2; start <= 20; ++start) {
            SCOPED_TRACE("start " + std::to_string(start));
            if (start % 2 == 0) {
                ASSERT_NE(NextStart(), nullptr);
                FireUp(*game, 12, 25);
                ASSERT_FALSE(game->volley.firedBalls.empty()) << "no ball is flying";
            }
            game = Playing(0, stage);
            ASSERT_NE(game, nullptr);
            ASSERT_EQ(game->state, Game::State::Control);
            ASSERT_EQ(BricksOnBoard(*game), bricks);
            ASSERT_EQ(Free(), atFirstStart) << "pieces were lost to the pools";
        }
    }
}

}  // namespace
