/*
 * Drives a live game scene through the bookkeeping of a turn: ball-count codes, the remaining-line
 * counter, score and star gauge, and the capture, save and restore of a board. Apart from the
 * plain height calculations, a test starts a scene with a mode and a stage number, overwrites the
 * public fields it depends on, makes a call and reads fields or labels back. The save test is
 * order-bound: the account must hold the kept stage before the second scene begins, because that
 * start consumes it.
 */
#include <gtest/gtest.h>

#include "board/pieces/Brick.h"
#include "board/pools/GameUnitFactory.h"
#include "board/pieces/Item.h"
#include "core/stages/SaveData_Stage.h"
#include "platform/engine/Assets.h"
#include "tests/scene/GameSceneFixture.h"

namespace {

class TurnGameTest : public GameSceneFixture {
protected:
    // The break callback captures the game by reference, so the game must outlive any brick that
    // may still call it.
    Brick* AddBrick(Game& game, int kind, int hp, engine::Vec3 local, engine::Object* parent) {
        return GameUnitFactory::Instance()->CreateRandomBrick<Brick>(
            kind, hp, local, true, parent, [&game](Brick* b) { game.OnRovivOcore(b); }, [](Brick*) {}, 1, false, false,
            1.0f, true);
    }
};

TEST_F(TurnGameTest, BallCountCodesAndTheRemainingLines) {
    Game* game = Begin(0, 41);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->basicBallCount, 57);
    game->basicBallCount = 61;
    // Kept different from basicBallCount so the checks below can tell the two sources apart: code
    // 25 gives 61 x 3 = 183 from one and passes on the 50 of the other.
    game->before_ballcount = 50;
    game->ChangeBasicBallCount(25);
    EXPECT_EQ(game->m_buyball_count, 183);
    EXPECT_EQ(game->m_beforepassballcount, 50);
    // Code 26 yields the plain 61, without the tripling.
    game->ChangeBasicBallCount(26);
    EXPECT_EQ(game->m_buyball_count, 61);
    game->m_addlastplusballcount = 0;
    // Code 11 adds one ball to a running sum that this test does not set, so the sum is checked as
    // a difference.
    const int collected = game->m_sum_playbonusballcount;
    game->ChangeBasicBallCount(11);
    EXPECT_EQ(game->m_addlastplusballcount, 1);
    EXPECT_EQ(game->m_sum_playbonusballcount, collected + 1);

    struct Row {
        bool overdown;
        int kept;
        const char* text;
    };
    // One line left and a step of 2 gives 1 - 2 = -1. With overdown the negative count is kept and
    // shown; without it the count stops at 0. The bracketed prefix is part of the label text and
    // differs between the two.
    for (const Row& row : {Row{true, -1, "[E75054]-1"}, Row{false, 0, "[505AE7]0"}}) {
        // Set again for each row, since the call overwrites it.
        game->temp_remain_line = 1;
        game->Calculate_LineCount(false, 2, row.overdown);
        EXPECT_EQ(game->temp_remain_line, row.kept);
        EXPECT_EQ(game->m_remain_line->Text(), row.text);
    }
}

TEST_F(TurnGameTest, ScoreGrowsByTensAndMovesTheGaugeInStageModeOnly) {
    struct Row {
        int mode;
        bool labelChanges;
        bool gaugeMoves;
    };
    for (const Row& row : {Row{0, true, true}, Row{1, true, false}, Row{2, false, false}}) {
        Game* game = Begin(row.mode, 1);
        ASSERT_NE(game, nullptr);
        // The four breaks below score 10, 20, 30 and 40, so the total runs 10, 30, 60, 100: past
        // this threshold on the third break and level with the next on the fourth.
        game->first_star = 40;
        game->second_star = 100;
        // Each mode writes to its own label. The text is copied into a string here so that a later
        // label update cannot change the value compared.
        const std::string labelBefore = (row.mode == 2 ? game->score_label_classic : row.mode == 1
                                                                                        ? game->score_label_100ball
                                                                                        : game->score_label_normal)
                                            ->Text();
        game->currentscore = 0;
        game->addscore = 10;
        game->board.blockcount = 10;
        // The null brick shows that scoring and the block count (10 - 4 = 6) do not depend on
        // which brick broke.
        for (int n = 0; n < 4; ++n) game->OnRovivOcore(nullptr);
        EXPECT_EQ(game->currentscore, 100) << row.mode;  // 10 x 4 x 5 / 2
        EXPECT_EQ(game->board.blockcount, 6) << row.mode;
        const ui::Label* label = row.mode == 2 ? game->score_label_classic.Get()
                                 : row.mode == 1 ? game->score_label_100ball.Get()
                                                 : game->score_label_normal.Get();
        EXPECT_EQ(label->Text() != labelBefore, row.labelChanges) << row.mode;
        EXPECT_EQ(game->star_GageInner->GetObject()->ActiveSelf(), row.gaugeMoves) << row.mode;
        if (row.gaugeMoves) {
            EXPECT_EQ(game->star_GageInner->Width(), 306.0f);
            EXPECT_EQ(game->starcount, 2);  // exactly the second threshold: two stars
        }
    }
}

TEST_F(TurnGameTest, RestoredLineAndVisibility) {
    // The nine family fits a pitch of 78 per line: 1 + (-36 + 504) / 78 = 7. The eleven family
    // fits 64: 1 + (8 + 440) / 64 = 8.
    EXPECT_EQ(Board::RestoredLineOf(-504.0f, BoardFamily::kNine), 1);
    EXPECT_EQ(Board::RestoredLineOf(-36.0f, BoardFamily::kNine), 7);
    EXPECT_EQ(Board::RestoredLineOf(-440.0f, BoardFamily::kEleven), 1);
    EXPECT_EQ(Board::RestoredLineOf(8.0f, BoardFamily::kEleven), 8);
    EXPECT_TRUE(Board::RestoredPieceVisible(-35.996f, BoardFamily::kNine));
    EXPECT_FALSE(Board::RestoredPieceVisible(-35.99f, BoardFamily::kNine));
    EXPECT_TRUE(Board::RestoredPieceVisible(8.0f, BoardFamily::kEleven));
}

TEST_F(TurnGameTest, SnapshotAndKeptStageOfARealBoard) {
    Game* game = Begin(0, 3);
    ASSERT_NE(game, nullptr);
    // Pieces are added only after the opening placement has finished, so the board is at rest when
    // it is captured.
    ASSERT_TRUE(RunUntil([game] { return game->state == Game::State::Control && !game->board.m_startblockanditem_start; }));
    // A broken brick still on the board, and an item held on a fixed block.
    Brick* broken = AddBrick(*game, 1, 1, {-312.0f, -270.0f, 0.0f}, game->board.brickContainer.Get());
    ASSERT_NE(broken, nullptr);
    // Writing the field directly runs no break callback, so the brick stays a child of its
    // container with no life left.
    broken->remainHP = 0;
    Item* held = GameUnitFactory::Instance()->CreateItem<Item>(ItemType::Spread, {0.0f, -426.0f, 0.0f}, true,
                                                               game->board.wallContainer.Get(), true);
    ASSERT_NE(held, nullptr);
    game->board.save_current_blockstate();
    bool brokenCaptured = false;
    bool heldCaptured = false;
    for (const StateIn& cell : game->board.saveddata_forreturn) {
        // The brick is recognised by pointer, the item by its type together with the wall flag.
        if (cell.brickdata.Get() == broken) brokenCaptured = true;
        if (cell.belongwall && cell.bricktype == BrickType::Spread) heldCaptured = true;
    }
    EXPECT_FALSE(brokenCaptured);
    EXPECT_TRUE(heldCaptured);

    // Every live brick shown on a cell is in the grid at its cell.
    int inGrid = 0;
    for (const auto& column : game->board.m_screen_brick_array_9) {
        for (const auto& cell : column) inGrid += cell ? 1 : 0;
    }
    EXPECT_GT(inGrid, 0);

    game->Save_StageData(true);
    const std::optional<Save_Stage> kept = Board::Load_Stage();
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->stagenum, 3);
    int empties = 0;
    for (const Save_Stage_Object& object : kept->objectlist) empties += object.IsBlockOrItem == Save_Stage_Object::kEmpty;
    // Unlike the snapshot, the saved list keeps a record for the broken brick, marked empty. That
    // is why its size equals the child count of the three containers.
    EXPECT_EQ(empties, 1);
    EXPECT_EQ(kept->objectlist.size(),
              static_cast<std::size_t>(game->board.brickContainer->ChildCount() + game->board.itemContainer->ChildCount() +
                                       game->board.wallContainer->ChildCount()));

    // The kept stage restored in a new scene plays on from its first Ready phase.
    broken->remainHP = 1;
    // Saved again with the brick alive, so its record is no longer an empty one. No child was
    // added, so the size of the first save still serves for the comparison below.
    game->Save_StageData(true);
    Account::Instance()->m_loadstage_data = std::make_shared<Save_Stage>(*Board::Load_Stage());
    // Both the data and this flag must be set before Begin, which restores from them and clears
    // the flag.
    Account::Instance()->m_loadstage_success = true;
    Game* again = Begin(0, 3);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->state, Game::State::Control);
    EXPECT_FALSE(Account::Instance()->m_loadstage_success);
    EXPECT_TRUE(again->board.m_startblockanditem_start_check);
    EXPECT_EQ(again->board.brickContainer->ChildCount() + again->board.itemContainer->ChildCount() +
                  again->board.wallContainer->ChildCount(),
              static_cast<int>(kept->objectlist.size()));
    // The stored stage is removed first, so the final load can succeed only if the Ready phase has
    // written a new one.
    Board::Save_Stage_Clean();
    // The restored scene came up directly in Control, so Ready has to be entered by hand.
    again->ChangeState(Game::State::Ready);
    ASSERT_TRUE(RunUntil([again] { return again->state != Game::State::Ready; }));
    EXPECT_EQ(again->state, Game::State::Control);
    // The first Ready phase of a restored stage writes the stage again.
    EXPECT_TRUE(Board::Load_Stage().has_value());
}

}  // namespace
