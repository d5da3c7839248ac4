// The line move of each turn: one line, the brick pass, fixed blocks holding their columns, and the
// last-line warning.

#include <gtest/gtest.h>

#include "board/ObjectPoolManager.h"
#include "tests/board/LineMoveFixture.h"

namespace {

class LineMoveTest : public LineMoveFixture {};

// The first RunTurn only lays the stage out, so the board still stands at height 0 and the brick
// at y 42 exists but is inactive. The second RunTurn is the move under test: one line of the
// nine-column board is 78, which takes BoardY from 0 to -78.
TEST_F(LineMoveTest, OrdinaryTurnMovesOneLineAndRevealsTheComingRow) {
    Start(false);
    ASSERT_EQ(Account::Instance()->ReadFile("1"), StageReadOutcome::Read);
    RunTurn("1");
    Brick* top = BrickAt(game->brickContainer, 22, 42);
    ASSERT_NE(top, nullptr);
    // Checked before the move, so that the later ActiveSelf check proves a reveal and not a brick
    // that was on all along.
    ASSERT_FALSE(top->GetObject()->ActiveSelf());

    RunTurn("1");
    EXPECT_EQ(BoardY(), -78.0f);
    EXPECT_EQ(game->turncount, 1);
    EXPECT_EQ(game->_ballpass, 0);
    EXPECT_EQ(game->stage_nextcreateline, 1);
    EXPECT_TRUE(top->GetObject()->ActiveSelf()) << "the row above the band came down into it";
    EXPECT_EQ(Starts("sound_rovivo_turn"), 1u);
}

TEST_F(LineMoveTest, BrickPassMovesAsManyLinesAsItsPassLineGives) {
    struct PassCase {
        bool eleven;
        int row;    // map row of the only brick, above the band
        int lines;  // lines passed
    };
    // On the 11-column board the pass lines stand exactly on row heights: row 8 is on "PassLine4".
    const PassCase cases[] = {{false, 7, 2}, {false, 9, 4}, {true, 8, 2}, {true, 10, 4}};
    for (const PassCase& pass : cases) {
        SCOPED_TRACE(testing::Message() << (pass.eleven ? "11" : "9") << " columns, row " << pass.row);
        Start(pass.eleven);
        const std::string empty = pass.eleven ? "0,0,0,0,0,0,0,0,0,0,0," : "0,0,0,0,0,0,0,0,0,";
        // Index 0 is the top row of the map, so row + 1 strings put the brick of kinds[0] on map
        // row `row`. For row 7 that is eight strings, the last seven of them empty.
        std::vector<std::string> kinds(static_cast<std::size_t>(pass.row + 1), empty);
        std::vector<std::string> hp = kinds;
        kinds[0] = "1" + empty.substr(1);
        hp[0] = "5" + empty.substr(1);
        PutStage("8", kinds, hp);
        RunTurn("8");
        const float boardBefore = BoardY();
        RunTurn("8");
        const float line = pass.eleven ? 64.0f : 78.0f;
        // Row 7 on nine columns passes 2 lines of 78 and drops the board by 156; row 10 on eleven
        // columns passes 4 lines of 64 and drops it by 256. These are whole numbers, so an exact
        // float comparison holds.
        EXPECT_EQ(BoardY(), boardBefore - static_cast<float>(pass.lines) * line);
        EXPECT_EQ(game->_ballpass, pass.lines);
        EXPECT_EQ(game->stage_nextcreateline, pass.lines + 1);
        EXPECT_EQ(game->turncount, pass.lines) << "the turn's own one and one per extra line";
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
        // Takes clones until the pool answers null. The loop ends because this pool manager never
        // grows a pool that has run out.
        while (ObjectPoolManager::Instance()->GetObject("Prefab/Effect", effect, {}, true, nullptr) != nullptr) {
        }
    }
    RunTurn("8");
    EXPECT_EQ(BoardY(), -2.0f * 78.0f);
    EXPECT_EQ(game->_ballpass, 2);
    EXPECT_TRUE(game->m_thisturn_useeffect3.empty());
}

// The stage is the one from the test before, whose brick on row 7 would pass two lines. With the
// flag off only the ordinary line of 78 is left and _ballpass stays 0.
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

TEST_F(LineMoveTest, FixedBlocksHoldTheColumnsStandingOnThem) {
    Start(false);
    // Column 0: a fixed block with two bricks stacked on it. Column 1: a brick beside the stack.
    // Column 2: a fixed block and a brick two lines above it.
    PutStage("9", {"1,1,1,0,0,0,0,0,0,", "1,0,0,0,0,0,0,0,0,", "11,0,11,0,0,0,0,0,0,"},
             {"3,3,3,0,0,0,0,0,0,", "3,0,0,0,0,0,0,0,0,", "3,0,3,0,0,0,0,0,0,"});
    RunTurn("9");
    // Cells are 78 apart, so x 22, 100 and 178 are columns 0, 1 and 2. The fixed blocks lie in the
    // bottom row at -504, which puts the stack at -426 and -348 and the other two bricks at -348.
    engine::Object* stackLow = PieceAt(game->brickContainer, 22, -426);
    engine::Object* stackHigh = PieceAt(game->brickContainer, 22, -348);
    engine::Object* beside = PieceAt(game->brickContainer, 100, -348);
    engine::Object* twoAbove = PieceAt(game->brickContainer, 178, -348);
    ASSERT_TRUE(stackLow && stackHigh && beside && twoAbove);
    // World heights are compared because a held piece changes its parent, and its local height may
    // change with it. movetick_y is the length of one line in the same world units.
    const auto worldY = [](const engine::Object* piece) { return piece->WorldPosition().y; };
    const float line = game->movetick_y;
    const float lowBefore = worldY(stackLow), highBefore = worldY(stackHigh);
    const float besideBefore = worldY(beside), twoAboveBefore = worldY(twoAbove);

    RunTurn("9");
    EXPECT_FLOAT_EQ(worldY(stackLow), lowBefore);
    EXPECT_FLOAT_EQ(worldY(stackHigh), highBefore);
    EXPECT_EQ(stackHigh->Parent(), game->wallContainer.Get()) << "held for the move";
    EXPECT_NEAR(worldY(beside), besideBefore - line, 1e-5f);
    EXPECT_NEAR(worldY(twoAbove), twoAboveBefore - line, 1e-5f);

    // The first move left the column 2 brick directly above its fixed block, so now it is held as
    // well and its total stays at one line. Column 1 has no fixed block, so its brick has come
    // down two lines by the end of this turn.
    RunTurn("9");
    EXPECT_EQ(stackHigh->Parent(), game->wallContainer.Get()) << "given back, then held again";
    EXPECT_FLOAT_EQ(worldY(stackHigh), highBefore);
    EXPECT_NEAR(worldY(twoAbove), twoAboveBefore - line, 1e-5f) << "now stands on its fixed block";
    EXPECT_NEAR(worldY(beside), besideBefore - 2.0f * line, 1e-5f);
}

TEST_F(LineMoveTest, WarningSoundsOnTheBottomRowAndRepeatsEvery3Point6Seconds) {
    Start(false);
    // The last string is the bottom row, so the brick starts one row above it and reaches it on
    // the first move.
    PutStage("9", {"1,0,0,0,0,0,0,0,0,", "0,0,0,0,0,0,0,0,0,"}, {"3,0,0,0,0,0,0,0,0,", "0,0,0,0,0,0,0,0,0,"});
    RunTurn("9");
    EXPECT_FALSE(game->WarningPosition_9->ActiveSelf()) << "one row above the bottom row";
    EXPECT_EQ(Starts("sound_warning"), 0u);

    RunTurn("9");
    EXPECT_TRUE(game->WarningPosition_9->ActiveSelf());
    EXPECT_EQ(Starts("sound_warning"), 1u);
    // Counts the frames until the sound has started `starts` times in all. The limit of 400 makes
    // a sound that never repeats fail the comparison instead of hanging the test.
    const auto framesUntil = [&](std::size_t starts) {
        int frames = 0;
        while (Starts("sound_warning") < starts && frames < 400) {
            world.RunFrames(1);
            ++frames;
        }
        return frames;
    };
    // Runs up to the second start first, so that the next count goes from one start to the
    // following one: 3.6 times 60 is 216 frames.
    framesUntil(2);
    EXPECT_EQ(framesUntil(3), 216) << "3.6 s at 60 frames a second";
    // Still on: a second call does not restart the sound.
    game->RefreshWarning(true, false, true, true);
    EXPECT_EQ(Starts("sound_warning"), 3u);

    game->RefreshWarning(false, false, false, true);
    EXPECT_FALSE(game->WarningPosition_9->ActiveSelf());
    // 240 frames are longer than the 216 of one repeat, so a repeat still running would have
    // sounded by now.
    world.RunFrames(240);
    EXPECT_EQ(Starts("sound_warning"), 3u);
}

}  // namespace
