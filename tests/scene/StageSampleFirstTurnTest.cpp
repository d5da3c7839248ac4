// Stages from the whole run, on both boards, start and play their first turn on the real scene:
// a scripted aim at the lowest brick, one volley, and the turn ends in the next aim (or the stage
// ends) with a sound board: every piece on a cell of its board, no two on one cell, bricks left,
// none below the deadline.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "board/BoardFamily.h"
#include "core/profile/Account.h"
#include "platform/engine/Engine.h"
#include "tests/scene/GameSceneFixture.h"
#include "tools/stagebot/StageBot.h"

namespace {

// Every 250th stage and the one after it, the first stages, the last designed ones and the first
// made by the build, and the last two.
std::vector<int> SampledStages() {
    std::vector<int> stages{1, 2, 100, 101, 102};
    for (int stage = 250; stage < Account::max_stage; stage += 250) {
        stages.push_back(stage);
        stages.push_back(stage + 1);
    }
    stages.push_back(Account::max_stage - 1);
    stages.push_back(Account::max_stage);
    return stages;
}

class StageSampleFirstTurnTest : public GameSceneFixture {
protected:
    // The stage begun as the lobby begins it, from the committed and the generated stages.
    Game* BeginStage(int stage) {
        engine::Assets::SetRoots({QELVO_ASSETS_DIR, QELVO_GENERATED_ASSETS_DIR});
        Account::Instance()->GameMode(0);
        Account::Instance()->select_stagenum = stage;
        Game* game = LoadGame();
        world.RunFrames(1);
        return game;
    }

    // What is wrong with the board, in words (empty when it is sound).
    static std::string BoardFaults(const Game& game, const BoardFamily& family) {
        std::string faults;
        const float deadline = game.board.lastline_tf->WorldPosition().y;
        std::map<std::pair<long, long>, int> cells;
        int activeBricks = 0;
        for (const engine::Object* container : {game.board.brickContainer.Get(), game.board.itemContainer.Get()}) {
            for (int index = 0; index < container->ChildCount(); ++index) {
                const engine::Object* piece = container->Child(index);
                const engine::Vec3 local = piece->LocalPosition();
                const float column = (local.x - family.columnX0) / family.Cell();
                const float row = (local.y - family.rowY0) / family.Cell();
                const std::string where = piece->name + " at (" + std::to_string(local.x) + ", " + std::to_string(local.y) + ")";
                if (std::fabs(column - std::round(column)) > 1e-3f || column < 0.0f ||
                    column > static_cast<float>(family.columns - 1) || std::fabs(row - std::round(row)) > 1e-3f) {
                    faults += "\n  off the cells: " + where;
                }
                if (++cells[{std::lround(column), std::lround(row)}] == 2) faults += "\n  a second piece on the cell of " + where;
                const bool brick = container == game.board.brickContainer.Get();
                if (brick && piece->ActiveInHierarchy()) {
                    ++activeBricks;
                    if (piece->WorldPosition().y < deadline) faults += "\n  a brick below the deadline: " + where;
                }
            }
        }
        if (activeBricks == 0) faults += "\n  no brick left on a stage that goes on";
        return faults;
    }
};

TEST_F(StageSampleFirstTurnTest, EverySampledStageStartsAndPlaysItsFirstTurnOnASoundBoard) {
    input::ScriptedInput& script = world.Script();
    for (const int stage : SampledStages()) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        Game* game = BeginStage(stage);
        ASSERT_NE(game, nullptr);
        const BoardFamily& family = BoardFamily::Of(stage % 2 == 0);
        ASSERT_TRUE(RunUntil([game] { return StageBot::WaitsForAim(*game); }, 1200)) << "never waited for an aim";
        EXPECT_EQ(BoardFaults(*game, family), "") << "as the stage starts";

        // One volley at the lowest brick, then the next aim or the stage's end.
        const long long now = static_cast<long long>(world->GetClock().FrameCount());
        script.Drag(now + 1, now + 6, StageBot::kDragStart, StageBot::AimPoint(*game, 0.0f));
        ASSERT_TRUE(RunUntil([game] { return game->volley._GameFireState != GameFireType::None; }, 30)) << "not fired";
        const auto turnOver = [game] {
            return StageBot::WaitsForAim(*game) || game->state == Game::State::GameClear ||
                   game->state == Game::State::GameOver;
        };
        ASSERT_TRUE(RunUntil(turnOver, 20000)) << "the turn never ended";
        if (game->state == Game::State::GameClear) continue;
        ASSERT_EQ(game->state, Game::State::Control);
        EXPECT_EQ(BoardFaults(*game, family), "") << "after the first turn";
    }
}

}  // namespace
