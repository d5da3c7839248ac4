// The line move of each turn: one line, the brick pass, fixed blocks holding their columns, and the
// last-line warning.

#include <gtest/gtest.h>

#include <functional>

#include "board/effects/BrickMissilePlusManager.h"
#include "board/pools/ObjectPoolManager.h"
#include "platform/engine/Animation.h"
#include "tests/scene/LineMoveFixture.h"

namespace {

class LineMoveTest : public LineMoveFixture {
protected:
    // A stage map under `stage` whose only brick stands in map row `row` (row 0 at the bottom, map
    // rows listed top first), with extra board codes put in lower rows: {row, column, code}.
    struct Extra {
        int row;
        int column;
        const char* code;
    };
    void PutBrickAtRow(const std::string& stage, bool elevenColumns, int row, const std::vector<Extra>& extras = {}) {
        const int columns = elevenColumns ? 11 : 9;
        std::vector<std::vector<std::string>> kinds(static_cast<std::size_t>(row + 1),
                                                    std::vector<std::string>(static_cast<std::size_t>(columns), "0"));
        std::vector<std::vector<std::string>> hp = kinds;
        const auto at = [&](std::vector<std::vector<std::string>>& grid, int r, int c) -> std::string& {
            return grid[static_cast<std::size_t>(row - r)][static_cast<std::size_t>(c)];
        };
        at(kinds, row, 0) = "1";
        at(hp, row, 0) = "5";
        for (const Extra& extra : extras) at(kinds, extra.row, extra.column) = extra.code;
        const auto joined = [](const std::vector<std::vector<std::string>>& grid) {
            std::vector<std::string> rows;
            for (const auto& cells : grid) {
                std::string text;
                for (const std::string& cell : cells) text += cell + ",";
                rows.push_back(text);
            }
            return rows;
        };
        PutStage(stage, joined(kinds), joined(hp));
    }

    // One run of the turn routine, with `eachFrame` called after every frame of it.
    void RunTurnWatching(const std::string& stage, const std::function<void()>& eachFrame) {
        engine::RoutineHandle run = game->StartRoutine(eleven ? game->board.CreateStage_11(stage, true, false)
                                                              : game->board.CreateStage_9(stage, true, false));
        for (int frame = 0; frame < 3000 && run.IsRunning(); ++frame) {
            world.RunFrames(1);
            eachFrame();
        }
        ASSERT_FALSE(run.IsRunning()) << "the turn routine did not end";
    }
};

TEST_F(LineMoveTest, OrdinaryTurnMovesOneLineAndRevealsTheComingRow) {
    Start(false);
    ASSERT_EQ(Account::Instance()->ReadFile("1"), StageReadOutcome::Read);
    RunTurn("1");
    Brick* top = BrickAt(game->board.brickContainer, 22, 42);
    ASSERT_NE(top, nullptr);
    ASSERT_FALSE(top->GetObject()->ActiveSelf());

    RunTurn("1");
    EXPECT_EQ(BoardY(), -78.0f);
    EXPECT_EQ(game->board.turncount, 1);
    EXPECT_EQ(game->_ballpass, 0);
    EXPECT_EQ(game->board.stage_nextcreateline, 1);
    EXPECT_TRUE(top->GetObject()->ActiveSelf()) << "the row above the band came down into it";
    EXPECT_EQ(Starts("sound_rovivo_turn"), 1u);
}

TEST_F(LineMoveTest, BrickPassMovesAsManyLinesAsItsPassLineGives) {
    struct PassCase {
        bool eleven;
        int row;      // map row of the only brick, above the band
        int lines;    // lines passed
        float speed;  // of the pass effects' clips
    };
    // On the 11-column board the pass lines stand exactly on row heights: row 8 is on "PassLine4",
    // each row higher on the next line. On the 9-column board the first hidden row (7) is above
    // "PassLine3", each row higher above the next line, and rows above "PassLine6" pass 5.
    const PassCase cases[] = {{false, 7, 2, 1.4f},   {false, 8, 3, 1.266f}, {false, 9, 4, 1.133f},
                              {false, 10, 5, 1.0f},  {false, 12, 5, 1.0f},  {true, 8, 2, 1.6f},
                              {true, 9, 3, 1.48f},   {true, 10, 4, 1.36f},  {true, 11, 5, 1.24f},
                              {true, 12, 6, 1.12f},  {true, 13, 7, 1.0f},   {true, 15, 7, 1.0f}};
    for (const PassCase& pass : cases) {
        SCOPED_TRACE(testing::Message() << (pass.eleven ? "11" : "9") << " columns, row " << pass.row);
        Start(pass.eleven);
        PutBrickAtRow("8", pass.eleven, pass.row);
        RunTurn("8");
        const float boardBefore = BoardY();
        // The effects go back to their pools before the turn ends: their speeds are read while out.
        float missileSpeed = 0.0f;
        float bannerSpeed = 0.0f;
        RunTurnWatching("8", [&] {
            if (game->board.m_thisturn_useeffect3.size() != 2u || missileSpeed != 0.0f) return;
            BrickMissilePlusManager* missile = game->board.m_thisturn_useeffect3[0].Get();
            BrickMissilePlusManager* banner = game->board.m_thisturn_useeffect3[1].Get();
            if (missile == nullptr || banner == nullptr) return;
            missileSpeed = missile->GetObject()->GetComponent<engine::Animation>()->Speed();
            bannerSpeed = banner->GetObject()->Find("brick_pass")->GetComponent<engine::Animation>()->Speed();
        });
        const float line = pass.eleven ? 64.0f : 78.0f;
        EXPECT_EQ(BoardY(), boardBefore - static_cast<float>(pass.lines) * line);
        EXPECT_EQ(game->_ballpass, pass.lines);
        EXPECT_EQ(game->board.stage_nextcreateline, pass.lines + 1);
        EXPECT_EQ(game->board.turncount, pass.lines) << "the turn's own one and one per extra line";
        EXPECT_FLOAT_EQ(missileSpeed, pass.speed);
        EXPECT_FLOAT_EQ(bannerSpeed, pass.speed);
    }
}

TEST_F(LineMoveTest, PassCollectsTheExtraBallsItCarriesBelowTheDeadline) {
    struct CollectCase {
        bool eleven;
        int row;  // of the brick: a pass of 4 lines
    };
    for (const CollectCase board : {CollectCase{false, 9}, CollectCase{true, 10}}) {
        SCOPED_TRACE(board.eleven ? "11 columns" : "9 columns");
        Start(board.eleven);
        // Extra balls in rows 0, 1 and 3 cross the deadline during lines 1, 2 and 4 of the pass; the
        // one in row 4 stays above it; a spread item in row 0 is not a ball.
        PutBrickAtRow("8", board.eleven, board.row,
                      {{0, 1, "101"}, {1, 1, "101"}, {3, 1, "101"}, {4, 1, "101"}, {0, 2, "105"}});
        RunTurn("8");
        const float cell = board.eleven ? 64.0f : 78.0f;
        const float x = board.eleven ? 78.0f : 100.0f;
        const float y0 = board.eleven ? -440.0f : -504.0f;
        const auto itemAt = [&](float px, int row) {
            engine::Object* piece = PieceAt(game->board.itemContainer, px, y0 + static_cast<float>(row) * cell);
            return piece != nullptr ? piece->GetComponent<Item>() : nullptr;
        };
        Item* row0 = itemAt(x, 0);
        Item* row1 = itemAt(x, 1);
        Item* row3 = itemAt(x, 3);
        Item* row4 = itemAt(x, 4);
        Item* spread = itemAt(x + cell, 0);
        ASSERT_TRUE(row0 && row1 && row3 && row4 && spread);
        // Its pick-up already runs: the ball counts, but no second flight starts.
        row1->ChangeAniPlay();
        game->basicBallCount = 50;
        game->before_ballcount = 40;
        game->m_beforepassballcount = 30;
        game->m_destroylineballcount = 20.0f;
        game->m_sum_playbonusballcount = 10;

        RunTurn("8");
        ASSERT_EQ(game->_ballpass, 4);
        EXPECT_EQ(game->basicBallCount, 53);
        EXPECT_EQ(game->before_ballcount, 43);
        EXPECT_EQ(game->m_beforepassballcount, 33);
        EXPECT_EQ(game->m_destroylineballcount, 23.0f);
        EXPECT_EQ(game->m_sum_playbonusballcount, 13);
        EXPECT_EQ(game->board.m_thisturn_useeffect4.size(), 2u) << "a flight for rows 0 and 3 only";
        EXPECT_EQ(row4->GetItemType(), ItemType::Ball) << "still above the deadline";
        EXPECT_EQ(spread->GetItemType(), ItemType::Spread) << "left to the Ready phase";
    }
}

TEST_F(LineMoveTest, PassWithItsEffectPoolsEmptyStillPasses) {
    Start(false);
    PutStage("8", {"1,0,0,0,0,0,0,0,0,", "0,0,0,0,0,0,0,0,0,", "0,0,0,0,0,0,0,0,0,", "0,0,0,0,0,0,0,0,0,",
                   "0,0,0,0,0,0,0,0,0,", "0,0,0,0,0,0,0,0,0,", "0,0,0,0,0,0,0,0,0,", "0,0,0,0,0,0,0,0,0,"},
             {"5,0,0,0,0,0,0,0,0,", "0,0,0,0,0,0,0,0,0,", "0,0,0,0,0,0,0,0,0,", "0,0,0,0,0,0,0,0,0,",
              "0,0,0,0,0,0,0,0,0,", "0,0,0,0,0,0,0,0,0,", "0,0,0,0,0,0,0,0,0,", "0,0,0,0,0,0,0,0,0,"});
    RunTurn("8");
    for (const char* effect : {"brick_missileplus", "brick_pass"}) {
        while (ObjectPoolManager::Instance()->GetObject("Prefab/Effect", effect, {}, true, nullptr) != nullptr) {
        }
    }
    RunTurn("8");
    EXPECT_EQ(BoardY(), -2.0f * 78.0f);
    EXPECT_EQ(game->_ballpass, 2);
    EXPECT_TRUE(game->board.m_thisturn_useeffect3.empty());
}

TEST_F(LineMoveTest, PassSwitchedOffMovesOneLine) {
    Start(false);
    Account::Instance()->m_state_brickpass_possible = false;
    PutStage("8", {"1,0,0,0,0,0,0,0,0,", "0,0,0,0,0,0,0,0,0,", "0,0,0,0,0,0,0,0,0,", "0,0,0,0,0,0,0,0,0,",
                   "0,0,0,0,0,0,0,0,0,", "0,0,0,0,0,0,0,0,0,", "0,0,0,0,0,0,0,0,0,", "0,0,0,0,0,0,0,0,0,"},
             {"5,0,0,0,0,0,0,0,0,", "0,0,0,0,0,0,0,0,0,", "0,0,0,0,0,0,0,0,0,", "0,0,0,0,0,0,0,0,0,",
              "0,0,0,0,0,0,0,0,0,", "0,0,0,0,0,0,0,0,0,", "0,0,0,0,0,0,0,0,0,", "0,0,0,0,0,0,0,0,0,"});
    RunTurn("8");
    RunTurn("8");
    EXPECT_EQ(BoardY(), -78.0f);
    EXPECT_EQ(game->_ballpass, 0);
}

TEST_F(LineMoveTest, PassGatesByTurnKindAndStage) {
    struct GateCase {
        const char* name;
        bool eleven;
        const char* stage;
        bool plusturn;
        bool passes;
    };
    // The brick stands where the board would pass 2 lines.
    const GateCase cases[] = {
        {"a line-destroy step", false, "8", false, false},
        {"11-column tutorial stage 2", true, "2", true, false},
        {"11-column tutorial stage 4", true, "4", true, false},
        {"11-column stage 3", true, "3", true, true},
        {"9-column stage 2", false, "2", true, true},
        {"9-column stage 4", false, "4", true, true},
    };
    for (const GateCase& gate : cases) {
        SCOPED_TRACE(gate.name);
        Start(gate.eleven);
        PutBrickAtRow(gate.stage, gate.eleven, gate.eleven ? 8 : 7);
        RunTurn(gate.stage);
        const float boardBefore = BoardY();
        RunTurn(gate.stage, gate.plusturn);
        EXPECT_EQ(game->_ballpass, gate.passes ? 2 : 0);
        EXPECT_EQ(game->board.stage_nextcreateline, gate.passes ? 3 : 1);
        EXPECT_EQ(game->board.m_thisturn_useeffect3.size(), gate.passes ? 2u : 0u) << "the pass effects";
        if (!gate.eleven) {
            EXPECT_EQ(BoardY(), boardBefore - (gate.passes ? 2.0f : 1.0f) * 78.0f);
        }
    }
}

TEST_F(LineMoveTest, FixedBlocksHoldTheColumnsStandingOnThem) {
    Start(false);
    // Column 0: a fixed block with two bricks stacked on it. Column 1: a brick beside the stack.
    // Column 2: a fixed block and a brick two lines above it.
    PutStage("9", {"1,1,1,0,0,0,0,0,0,", "1,0,0,0,0,0,0,0,0,", "11,0,11,0,0,0,0,0,0,"},
             {"3,3,3,0,0,0,0,0,0,", "3,0,0,0,0,0,0,0,0,", "3,0,3,0,0,0,0,0,0,"});
    RunTurn("9");
    engine::Object* stackLow = PieceAt(game->board.brickContainer, 22, -426);
    engine::Object* stackHigh = PieceAt(game->board.brickContainer, 22, -348);
    engine::Object* beside = PieceAt(game->board.brickContainer, 100, -348);
    engine::Object* twoAbove = PieceAt(game->board.brickContainer, 178, -348);
    ASSERT_TRUE(stackLow && stackHigh && beside && twoAbove);
    const auto worldY = [](const engine::Object* piece) { return piece->WorldPosition().y; };
    const float line = game->movetick_y;
    const float lowBefore = worldY(stackLow), highBefore = worldY(stackHigh);
    const float besideBefore = worldY(beside), twoAboveBefore = worldY(twoAbove);

    RunTurn("9");
    EXPECT_FLOAT_EQ(worldY(stackLow), lowBefore);
    EXPECT_FLOAT_EQ(worldY(stackHigh), highBefore);
    EXPECT_EQ(stackHigh->Parent(), game->board.wallContainer.Get()) << "held for the move";
    EXPECT_NEAR(worldY(beside), besideBefore - line, 1e-5f);
    EXPECT_NEAR(worldY(twoAbove), twoAboveBefore - line, 1e-5f);

    RunTurn("9");
    EXPECT_EQ(stackHigh->Parent(), game->board.wallContainer.Get()) << "given back, then held again";
    EXPECT_FLOAT_EQ(worldY(stackHigh), highBefore);
    EXPECT_NEAR(worldY(twoAbove), twoAboveBefore - line, 1e-5f) << "now stands on its fixed block";
    EXPECT_NEAR(worldY(beside), besideBefore - 2.0f * line, 1e-5f);
}

TEST_F(LineMoveTest, WarningSoundsOnTheBottomRowAndRepeatsEvery3Point6Seconds) {
    Start(false);
    PutStage("9", {"1,0,0,0,0,0,0,0,0,", "0,0,0,0,0,0,0,0,0,"}, {"3,0,0,0,0,0,0,0,0,", "0,0,0,0,0,0,0,0,0,"});
    RunTurn("9");
    EXPECT_FALSE(game->board.WarningPosition_9->ActiveSelf()) << "one row above the bottom row";
    EXPECT_EQ(Starts("sound_warning"), 0u);

    RunTurn("9");
    EXPECT_TRUE(game->board.WarningPosition_9->ActiveSelf());
    EXPECT_EQ(Starts("sound_warning"), 1u);
    const auto framesUntil = [&](std::size_t starts) {
        int frames = 0;
        while (Starts("sound_warning") < starts && frames < 400) {
            world.RunFrames(1);
            ++frames;
        }
        return frames;
    };
    framesUntil(2);
    EXPECT_EQ(framesUntil(3), 216) << "3.6 s at 60 frames a second";
    // Still on: a second call does not restart the sound.
    game->board.RefreshWarning(true, false, true, true);
    EXPECT_EQ(Starts("sound_warning"), 3u);

    game->board.RefreshWarning(false, false, false, true);
    EXPECT_FALSE(game->board.WarningPosition_9->ActiveSelf());
    world.RunFrames(240);
    EXPECT_EQ(Starts("sound_warning"), 3u);
}

}  // namespace
