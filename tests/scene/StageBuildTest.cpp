// Building a stage from its stage map: the first run's lines, the start-row drop-in, the flips of
// the turn-change bricks, and the board's moves when nothing shown is left.

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "tests/scene/LineMoveFixture.h"

namespace {

struct CellCase {
    float x, y;      // local position in its container
    bool item;       // in the item container, else in the brick container
    int hp;          // bricks only
    bool shown;
};

class StageBuildTest : public LineMoveFixture {
protected:
    // The first run of a committed stage: every listed cell as expected, the bricks counted.
    void ExpectFirstRun(bool elevenColumns, const char* stage, int cellsHandled, const std::vector<CellCase>& cells) {
        Start(elevenColumns);
        ASSERT_EQ(Account::Instance()->ReadFile(stage), StageReadOutcome::Read);
        const float boardBefore = BoardY();
        RunTurn(stage);

        EXPECT_TRUE(game->board.start_stage);
        EXPECT_EQ(game->board.stage_lastcreateblockcount, cellsHandled);
        EXPECT_EQ(game->board.stage_maxcreateblockcount, cellsHandled);
        EXPECT_EQ(BoardY(), boardBefore) << "the first run never moves";
        for (const CellCase& cell : cells) {
            SCOPED_TRACE(testing::Message() << cell.x << ", " << cell.y);
            engine::Object* piece = PieceAt(cell.item ? game->board.itemContainer : game->board.brickContainer, cell.x, cell.y);
            if (!cell.item && cell.hp == 0) {
                EXPECT_EQ(piece, nullptr);
                continue;
            }
            ASSERT_NE(piece, nullptr);
            EXPECT_EQ(piece->ActiveSelf(), cell.shown);
            if (!cell.item) {
                EXPECT_EQ(piece->GetComponent<Brick>()->GetHP(), cell.hp);
            }
        }

        int bricks = 0;
        int hitPoints = 0;
        for (const StateIn& cell : *Account::Instance()->GetMap(stage)) {
            if (cell.bricktype == BrickType::Normal) {
                ++bricks;
                hitPoints += cell.hp;
            }
        }
        EXPECT_EQ(game->board.blockcount, bricks);
        EXPECT_EQ(game->board.blockhpcount, hitPoints);
        EXPECT_EQ(game->board.brickContainer->ChildCount(), bricks);
    }
};

TEST_F(StageBuildTest, FirstRunOfStageOneOnNineColumns) {
    // 8 rows of 9; the top row (row 7, y 42) lies above the band.
    ExpectFirstRun(false, "1", 72,
                   {{22, -270, false, 4, true},     // column 0, row 3
                    {334, -348, true, 0, true},     // the extra ball of row 2
                    {646, -36, false, 4, true},     // column 8, row 6
                    {100, -36, false, 0, true},     // column 1, row 6: empty cell, nothing made
                    {22, 42, false, 5, false},      // column 0, row 7
                    {334, 42, false, 4, false}});   // column 4, row 7
}

TEST_F(StageBuildTest, FirstRunOfStageTwoOnElevenColumns) {
    // 10 rows of 11; rows 8 (y 72) and 9 (y 136) lie above the band.
    ExpectFirstRun(true, "2", 110,
                   {{270, -56, true, 0, true},      // column 4, row 6: extra ball
                    {14, 8, false, 0, false},       // column 0, row 7: empty
                    {14, 72, false, 5, false},      // column 0, row 8
                    {142, 72, false, 6, false},     // column 2, row 8
                    {334, 136, false, 7, false}});  // column 5, row 9
}

TEST_F(StageBuildTest, LaterRunsCreateTheOwedLinesOnly) {
    Start(false);
    // 14 rows: the first run creates 12 lines, each later run one more (two when nothing is shown).
    std::vector<std::string> kinds(14, "0,0,0,0,0,0,0,0,0,");
    std::vector<std::string> hp(14, "0,0,0,0,0,0,0,0,0,");
    for (int top = 0; top < 14; ++top) kinds[static_cast<std::size_t>(top)] = "1,0,0,0,0,0,0,0,0,";
    for (int top = 0; top < 14; ++top) hp[static_cast<std::size_t>(top)] = "3,0,0,0,0,0,0,0,0,";
    PutStage("7", kinds, hp);
    RunTurn("7");
    EXPECT_EQ(game->board.stage_lastcreateblockcount, 108);
    RunTurn("7");
    EXPECT_EQ(game->board.stage_lastcreateblockcount, 117);
    EXPECT_EQ(game->board.brickContainer->ChildCount(), 13);
    EXPECT_EQ(game->board.turncount, 1);
    EXPECT_EQ(BoardY(), -78.0f);
}

TEST_F(StageBuildTest, ABreakableBrickWithoutHitPointsGetsOne) {
    Start(false);
    PutStage("5", {"1,16,0,0,0,0,0,0,0,"}, {"1,0,0,0,0,0,0,0,0,"});
    // A map that reached the board without the reader's repair.
    (*Account::Instance()->m_stagedic)["5"]->at(0).hp = 0;
    logging::Capture capture;
    RunTurn("5");
    EXPECT_EQ(BrickAt(game->board.brickContainer, 22, -504)->GetHP(), 1);
    EXPECT_EQ(BrickAt(game->board.wallContainer, 100, -504)->GetHP(), 0) << "an unbreakable kind has none";
    EXPECT_TRUE(capture.Contains("it gets 1"));
}

TEST_F(StageBuildTest, TurnChangeBricksFlipAfterEveryMoveButTheFirstRun) {
    Start(false);
    PutStage("9", {"0,0,0,0,0,0,0,0,0,", "1,0,0,0,0,0,0,0,0,", "10,22,0,0,0,0,0,0,1,"},
             {"0,0,0,0,0,0,0,0,0,", "9,0,0,0,0,0,0,0,0,", "9,9,0,0,0,0,0,0,9,"});
    RunTurn("9");
    Brick* opening = BrickAt(game->board.brickContainer, 22, -504);
    Brick* closing = BrickAt(game->board.brickContainer, 100, -504);
    ASSERT_NE(opening, nullptr);
    ASSERT_NE(closing, nullptr);
    EXPECT_TRUE(opening->changemode);
    EXPECT_FALSE(closing->changemode);
    for (const bool open : {false, true, false}) {
        RunTurn("9");
        EXPECT_EQ(opening->changemode, open);
        EXPECT_EQ(closing->changemode, !open);
    }
    EXPECT_FALSE(opening->Damage(1, false, 0, 0)) << "closed after three flips";
}

TEST_F(StageBuildTest, StartRowsDropInBottomRowFirst) {
    Start(true);
    PutStage("6", {"0,0,0,0,0,0,0,0,0,0,0,", "0,1,0,0,0,0,0,0,0,0,0,", "1,0,0,0,0,0,0,0,0,0,0,"},
             {"0,0,0,0,0,0,0,0,0,0,0,", "0,2,0,0,0,0,0,0,0,0,0,", "2,0,0,0,0,0,0,0,0,0,0,"});
    RunTurn("6");
    engine::Object* bottom = PieceAt(game->board.brickContainer, 14, -440);
    engine::Object* second = PieceAt(game->board.brickContainer, 78, -376);
    ASSERT_NE(bottom, nullptr);
    ASSERT_NE(second, nullptr);
    game->board.Startblockanditem_Capture();
    EXPECT_TRUE(game->board.m_startblockanditem_start);
    EXPECT_EQ(bottom->LocalPosition().y, 230.0f);
    EXPECT_EQ(second->LocalPosition().y, 230.0f);

    // Steps of 1/60 s: the bottom row starts after 0.5 s, the second after 0.65 s.
    int bottomSteps = 0;
    int frames = 0;
    while (game->board.m_startblockanditem_start && frames < 200) {
        game->board.m_startblockanditem_starttime += 1.0f / 60.0f;
        const bool bottomMoving = game->board.m_startblockanditem_starttime > 0.5f && !game->board.m_startblockanditem_1.empty();
        game->board.Startblockanditem_Start_11();
        if (bottomMoving) ++bottomSteps;
        if (bottomMoving && bottomSteps == 21) {
            EXPECT_EQ(bottom->LocalPosition().y, -440.0f) << "20 steps of 32 and the last 30";
            EXPECT_FALSE(game->board.m_startblockanditem_1.empty()) << "lands at the next step";
        }
        ++frames;
    }
    EXPECT_EQ(bottomSteps, 22);
    EXPECT_FALSE(game->board.m_startblockanditem_start);
    EXPECT_EQ(second->LocalPosition().y, -376.0f);
}

TEST_F(StageBuildTest, AHiddenFixedBlockAsLowestPieceEndsTheRepeatedMove) {
    Start(true);
    Account::Instance()->m_state_brickpass_possible = false;
    // 13 rows: a fixed block in row 9 (y 136) and a brick in row 12 (y 328), both above the band.
    std::vector<std::string> kinds(13, "0,0,0,0,0,0,0,0,0,0,0,");
    std::vector<std::string> hp(13, "0,0,0,0,0,0,0,0,0,0,0,");
    kinds[0] = "0,0,1,0,0,0,0,0,0,0,0,";
    hp[0] = "0,0,3,0,0,0,0,0,0,0,0,";
    kinds[3] = "11,0,0,0,0,0,0,0,0,0,0,";
    hp[3] = "3,0,0,0,0,0,0,0,0,0,0,";
    PutStage("6", kinds, hp);
    RunTurn("6");
    Brick* brick = BrickAt(game->board.brickContainer, 142, 328);
    ASSERT_NE(brick, nullptr);
    EXPECT_FALSE(brick->GetObject()->ActiveSelf());

    RunTurn("6");
    // The brick shows once it is within the band raised by the coming row: five moves.
    EXPECT_EQ(BoardY(), -5.0f * 64.0f);
    EXPECT_TRUE(brick->GetObject()->ActiveSelf());
    EXPECT_FALSE(BrickAt(game->board.wallContainer, 14, 136)->GetObject()->ActiveSelf()) << "never revealed";
}

}  // namespace
