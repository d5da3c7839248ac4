// The line destroy booster on the real game scene: its number of steps, what each step does to the
// board on both families, the ball items it sweeps, its price, and a game over in the middle of it.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "board/pieces/Brick.h"
#include "board/pieces/Item.h"
#include "board/pools/GameUnitFactory.h"
#include "core/stages/StageScore.h"
#include "tests/scene/LineMoveFixture.h"

namespace {

constexpr int kStage = 90;

class LineDestroyTest : public LineMoveFixture {
protected:
    ~LineDestroyTest() override { Game::stageScores = keptScores; }

    // Stage 90 with `stageLines` lines and two bricks of 5 hit points (the test's brick, and the
    // rest of the stage hidden above the band), built on one family and waiting for an aim, with
    // 500 carats.
    Game* StartWithLines(bool elevenColumns, int stageLines) {
        const std::string summary = std::to_string(kStage) + ",99,0," + std::to_string(stageLines) + "\r\n";
        scores = std::make_unique<StageScore>([summary](const std::string& path) -> std::optional<std::string> {
            if (path == "map_9/maps") return summary;
            return std::nullopt;
        });
        scores->Initialize();
        Game::stageScores = scores.get();
        Start(elevenColumns);
        Account::Instance()->select_stagenum = kStage;
        Account::Instance()->m_myqelvo = 500;
        const std::string row = elevenColumns ? "1,1,0,0,0,0,0,0,0,0,0," : "1,1,0,0,0,0,0,0,0,";
        const std::string hp = elevenColumns ? "5,5,0,0,0,0,0,0,0,0,0," : "5,5,0,0,0,0,0,0,0,";
        PutStage(std::to_string(kStage), {row}, {hp});
        RunTurn(std::to_string(kStage));
        game->state = Game::State::Control;
        return game;
    }

    // The test's brick (0) and the rest of the stage (1).
    Brick* BrickNumber(int index) const {
        const engine::Object* bricks = game->board.brickContainer.Get();
        return index < bricks->ChildCount() ? bricks->Child(index)->GetComponent<Brick>() : nullptr;
    }

    engine::Vec3 Cell(int column, int row) const {
        const engine::Object* columnMarker = eleven ? game->board.m_savestart_pos_11_columns[column].Get()
                                                    : game->board.m_savestart_pos_9_columns[column].Get();
        const engine::Object* rowMarker = eleven ? game->board.m_savestart_pos_11_rows[row].Get()
                                                 : game->board.m_savestart_pos_9_rows[row].Get();
        return {columnMarker->WorldPosition().x, rowMarker->WorldPosition().y, 0.0f};
    }

    // The test's brick shown at screen row `row` of column 0 (-1: none shown), the rest of the
    // stage just above the band, and the turn's snapshot taken as the Ready phase takes it.
    void PutBrickOnRow(int row) {
        Brick* brick = BrickNumber(0);
        Brick* rest = BrickNumber(1);
        ASSERT_NE(brick, nullptr);
        ASSERT_NE(rest, nullptr);
        const engine::Vec3 aboveBand = Cell(1, 0) + (Cell(1, 0) - Cell(1, 1));
        rest->GetObject()->SetActive(false);
        rest->GetObject()->SetWorldPosition(aboveBand);
        brick->GetObject()->SetActive(row >= 0);
        brick->GetObject()->SetWorldPosition(row >= 0 ? Cell(0, row) : aboveBand - Cell(1, 0) + Cell(0, 0));
        game->board.save_current_blockstate();
        ASSERT_EQ(eleven ? game->board.Check_LastLine_11() : game->board.Check_LastLine_9(), row);
    }

    Item* PutItem(ItemType kind, int column, int row) {
        Item* item = GameUnitFactory::Instance()->CreateItem<Item>(kind, Cell(column, row), false,
                                                                   game->board.itemContainer.Get(), true);
        EXPECT_NE(item, nullptr);
        return item;
    }

    // Presses the line destroy and runs it to its end (or to a game over); whether it ended.
    bool RunLineDestroy(const std::function<void()>& eachFrame = {}) {
        game->Item_LineDestroy();
        for (int frame = 0; frame < 4000; ++frame) {
            if (!game->islinedestroy_aniplay && !game->isitem) return true;
            world.RunFrames(1);
            if (eachFrame) eachFrame();
        }
        return false;
    }

    std::unique_ptr<StageScore> scores;
    const StageScore* keptScores = Game::stageScores;
};

TEST_F(LineDestroyTest, StepsAreAShareOfTheStageLinesWithHalvesUp) {
    struct Case {
        int lines;
        int turnsBegun;
        int steps;
    };
    const Case cases[] = {
        {35, 0, 7}, {35, 1, 11},  // 10.5 rounds up
        {32, 0, 6}, {32, 1, 10},  // 6.4 down, 9.6 up
        {15, 1, 5},               // 4.5 up
        {2, 0, 0},  {2, 1, 1},    // 0.4 down, 0.6 up
        {0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Game::LineDestroyLines(c.lines, c.turnsBegun), c.steps) << c.lines << " lines, turn " << c.turnsBegun;
    }
    EXPECT_EQ(Game::LineDestroyPrice(0), 100);
    EXPECT_EQ(Game::LineDestroyPrice(1), 200);
}

TEST_F(LineDestroyTest, IsRefusedWithoutAStepAndFromTheThirdTurnWithTheBalanceUnchanged) {
    StartWithLines(true, 2);
    const std::string shown = game->m_my_carat->Text();
    game->Item_LineDestroy();
    EXPECT_FALSE(game->islinedestroy);
    EXPECT_FALSE(game->charges.IsPending(Booster::LineDestroy));
    EXPECT_EQ(game->m_my_carat->Text(), shown) << "the reduced balance is never shown";
    EXPECT_EQ(Account::Instance()->m_myqelvo, 500);

    StartWithLines(true, 35);
    game->start_plusballcount = 2;
    Account::Instance()->m_myqelvo = 100000;
    game->Item_LineDestroy();
    EXPECT_FALSE(game->islinedestroy);
    EXPECT_FALSE(game->isitem);
    EXPECT_EQ(Account::Instance()->m_myqelvo, 100000);
}

TEST_F(LineDestroyTest, AStepBreaksALowRowAndMovesTheBoardWhenThereIsRoom) {
    struct Case {
        bool eleven;
        int row;  // the brick's screen row; -1: none shown
        bool broken;
        bool moved;
    };
    const Case cases[] = {
        {true, 12, true, false}, {true, 6, true, false}, {true, 5, true, true},
        {true, 4, false, true},  {true, -1, false, true}, {false, 9, true, false},
        {false, 5, true, false}, {false, 4, true, true},  {false, 3, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.eleven ? "11" : "9") << " columns, row " << c.row);
        StartWithLines(c.eleven, 5);  // one step in the first turn
        PutBrickOnRow(c.row);
        Brick* brick = BrickNumber(0);
        const float boardBefore = BoardY();
        const int scoreBefore = game->currentscore;
        ASSERT_TRUE(RunLineDestroy());
        EXPECT_EQ(brick->IsDead(), c.broken);
        EXPECT_EQ(game->currentscore - scoreBefore, c.broken ? 10 : 0);
        EXPECT_EQ(BoardY() != boardBefore, c.moved);
        EXPECT_EQ(Account::Instance()->m_myqelvo, 400) << "paid at the end";
        EXPECT_EQ(game->m_my_carat->Text(), "400");
        EXPECT_TRUE(game->islinedestroy) << "once a turn";
        EXPECT_FALSE(game->noclickobj->ActiveSelf());
        EXPECT_FALSE(game->charges.IsPending(Booster::LineDestroy));
    }
}

TEST_F(LineDestroyTest, BallItemsOnTheBallRowAreCountedAndOtherItemsThereGo) {
    for (const bool elevenColumns : {true, false}) {
        SCOPED_TRACE(elevenColumns ? "11 columns" : "9 columns");
        StartWithLines(elevenColumns, 5);
        const int ballRow = elevenColumns ? 13 : 10;
        PutBrickOnRow(ballRow - 1);  // broken, and the board stays
        Item* ball = PutItem(ItemType::Ball, 1, ballRow);
        Item* spread = PutItem(ItemType::Spread, 2, ballRow);
        Item* above = PutItem(ItemType::Ball, 3, ballRow - 1);
        ASSERT_LT(ball->GetObject()->WorldPosition().y, game->board.lastline_tf->WorldPosition().y);
        game->basicBallCount = 10;
        game->before_ballcount = 10;
        ASSERT_TRUE(RunLineDestroy());
        EXPECT_EQ(game->basicBallCount, 11);
        EXPECT_EQ(game->m_destroylineballcount, 1.0f);
        // Only the 11-column board counts the ball into the turn's start count too.
        EXPECT_EQ(game->before_ballcount, elevenColumns ? 11 : 10);
        EXPECT_TRUE(ball->isAniPlay()) << "picked up";
        EXPECT_EQ(game->board.m_thisturn_useeffect4.size(), 1u) << "one picked-up ball flies to the launcher";
        EXPECT_EQ(game->ballCountText_R->Text(), "X11");
        EXPECT_FALSE(spread->GetObject()->ActiveSelf());
        EXPECT_FALSE(above->isAniPlay());
        game->board.m_thisturn_useeffect4.clear();
    }
}

TEST_F(LineDestroyTest, AGameOverMidWayChargesNothingAndGivesTheGameBack) {
    StartWithLines(true, 10);  // two steps; the first ends the game
    PutBrickOnRow(-1);
    Brick* brick = BrickNumber(0);
    brick->GetObject()->SetActive(true);
    brick->GetObject()->SetWorldPosition(Cell(0, 13));  // below the game-over line, out of the grid
    game->board.save_current_blockstate();
    ASSERT_TRUE(RunLineDestroy());
    EXPECT_EQ(game->state, Game::State::GameOver);
    EXPECT_EQ(Account::Instance()->m_myqelvo, 500);
    EXPECT_EQ(game->m_my_carat->Text(), "500") << "the true balance";
    EXPECT_FALSE(game->islinedestroy_aniplay) << "the next line moves run at their own pace";
    EXPECT_FALSE(game->isitem);
    EXPECT_FALSE(game->noclickobj->ActiveSelf());
    EXPECT_FALSE(game->m_Button_Shop_cover->ActiveSelf());
    // Leaving through the pause menu afterwards charges nothing either.
    game->ItemReseting_Pause();
    EXPECT_EQ(Account::Instance()->m_myqelvo, 500);
}

TEST_F(LineDestroyTest, NothingElseCanBePressedWhileItRuns) {
    StartWithLines(true, 10);  // two steps, each breaking the low row
    PutBrickOnRow(12);
    int steppingFrames = 0;
    int openFrames = 0;
    ASSERT_TRUE(RunLineDestroy([&] {
        // Until the price is taken at the end, the steps run.
        if (!game->charges.IsPending(Booster::LineDestroy)) return;
        ++steppingFrames;
        if (!game->noclickobj->ActiveSelf() || !game->isitem) ++openFrames;
    }));
    EXPECT_GT(steppingFrames, 2);
    EXPECT_EQ(openFrames, 0) << "the cover and the booster flag stay up through every step";
}

}  // namespace
