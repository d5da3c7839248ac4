// A scripted player plays classic mode on the real scene, aiming with the pointer turn after turn
// for thirty turns: after every Ready phase the board is sound (every piece on a cell of the 9
// columns, no two on one cell, nothing below the last line unless the game is over) and the counts
// only rise (the level by one a turn, the balls and the picked-up balls never fewer).

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "tests/scene/GameSceneFixture.h"

namespace {

constexpr int kTurns = 30;

class ClassicPlayTest : public GameSceneFixture {
protected:
    // What is wrong with the board as the turn starts, in words (empty when it is sound).
    static std::string BoardFaults(const Game& game) {
        std::string faults;
        const float lastLine = game.board.lastline_tf->WorldPosition().y;
        std::map<std::pair<long, long>, int> cells;
        for (const engine::Object* container : {game.board.brickContainer.Get(), game.board.itemContainer.Get()}) {
            for (int index = 0; index < container->ChildCount(); ++index) {
                const engine::Object* piece = container->Child(index);
                const engine::Vec3 local = piece->LocalPosition();
                const float column = (local.x - 22.0f) / 78.0f;
                const float row = (local.y + 36.0f) / 78.0f;
                const std::string where = piece->name + " at (" + std::to_string(local.x) + ", " + std::to_string(local.y) + ")";
                if (column != std::round(column) || column < 0.0f || column > 8.0f || row != std::round(row)) {
                    faults += "\n  off the cells: " + where;
                }
                if (++cells[{std::lround(column), std::lround(row)}] == 2) faults += "\n  a second piece on the cell of " + where;
                const bool brick = container == game.board.brickContainer.Get();
                if (brick && piece->WorldPosition().y < lastLine) faults += "\n  a brick below the last line: " + where;
                if (!piece->ActiveSelf()) faults += "\n  hidden: " + where;
            }
        }
        return faults;
    }

    // Where the player aims: the lowest brick in even turns, the lowest extra-ball item in odd ones
    // (to gather balls), as a screen point (pixels, y up); `aside` pixels to the right.
    static engine::Vec2 AimPoint(const Game& game, int turn, float aside) {
        const engine::Object* lowest = nullptr;
        const engine::Object* pieces = (turn % 2 == 0 ? game.board.brickContainer : game.board.itemContainer).Get();
        for (int index = 0; index < pieces->ChildCount(); ++index) {
            const engine::Object* piece = pieces->Child(index);
            if (lowest == nullptr || piece->WorldPosition().y < lowest->WorldPosition().y) lowest = piece;
        }
        if (lowest == nullptr) return {360.0f + aside, 700.0f};
        const engine::Vec3 at = lowest->WorldPosition();
        return {360.0f + at.x * 640.0f + aside, 640.0f + at.y * 640.0f};
    }
};

// The scripted player is no champion: a game that ends before the thirtieth turn is checked at its
// end and followed by a new one, until thirty turns are played.
TEST_F(ClassicPlayTest, ThirtyTurnsKeepTheBoardSoundAndTheCountsRising) {
    Game* game = Begin(2, 1);
    ASSERT_NE(game, nullptr);
    input::ScriptedInput& script = world.Script();

    int turns = 0;
    int games = 1;
    int lastLevel = 0;
    int lastBalls = 0;
    int lastPickedUp = 0;
    int aimsThisTurn = 0;
    int score = 0;
    long long quietUntil = 0;
    for (int frame = 0; frame < 100000 && turns < kTurns; ++frame) {
        if (game->state == Game::State::GameOver) {
            SCOPED_TRACE("game over in game " + std::to_string(games) + " at level " + std::to_string(game->level));
            const engine::Object* lowest = game->board.GetBlockChildFirst();
            ASSERT_NE(lowest, nullptr);
            EXPECT_LT(lowest->WorldPosition().y, game->board.lastline_tf->WorldPosition().y);
            score += game->currentscore;
            game->ReleaseObj();
            game = Begin(2, 1);
            ASSERT_NE(game, nullptr);
            ++games;
            lastLevel = lastBalls = lastPickedUp = 0;
            quietUntil = 0;
        }
        const long long now = static_cast<long long>(world->GetClock().FrameCount());
        const bool coverUp = game->noclickobj && game->noclickobj->ActiveSelf();
        const bool aiming = game->state == Game::State::Control && game->volley._GameFireState == GameFireType::None &&
                            !game->aim.isDragging && !coverUp && game->m_playstart_ani_state == 0 && now > quietUntil;
        if (aiming && game->level != lastLevel) {
            SCOPED_TRACE("turn " + std::to_string(turns) + " of game " + std::to_string(games));
            EXPECT_EQ(BoardFaults(*game), "");
            EXPECT_EQ(game->level, lastLevel + 1);
            EXPECT_GE(game->basicBallCount, lastBalls);
            EXPECT_GE(game->m_sum_playbonusballcount, lastPickedUp);
            lastLevel = game->level;
            lastBalls = game->basicBallCount;
            lastPickedUp = game->m_sum_playbonusballcount;
            aimsThisTurn = 0;
            ++turns;
        }
        if (aiming) {
            // Again a little aside after a drag that fired nothing.
            const engine::Vec2 target = AimPoint(*game, turns, 40.0f * static_cast<float>(aimsThisTurn++));
            script.Drag(now + 1, now + 6, {360.0f, 500.0f}, target);
            quietUntil = now + 60;
        }
        world.RunFrames(1);
    }
    EXPECT_EQ(turns, kTurns) << "in " << games << " games";
    EXPECT_GT(score + game->currentscore, 0);
}

}  // namespace
