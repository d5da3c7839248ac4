// The Ready phase of classic mode on the real scene: a new random line every turn with the level
// shown and raised, every item below the last line taken off, the game over, the empty board, the
// ball count after bought balls, and the turn cancel that replays a turn.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "board/pieces/Brick.h"
#include "board/pieces/Item.h"
#include "board/pools/GameUnitFactory.h"
#include "tests/scene/GameSceneFixture.h"

namespace {

constexpr int kClassic = 2;

class ClassicReadyPhaseTest : public GameSceneFixture {
protected:
    // Classic mode begun, its first line made, waiting for the first aim.
    Game* BeginClassic() {
        Game* game = Begin(kClassic, 1);
        if (game == nullptr) return nullptr;
        RunUntil([game] { return game->state == Game::State::Control && game->m_playstart_ani_state == 0; }, 1200);
        return game;
    }

    // One whole Ready phase from Control: the state it ends in.
    Game::State Ready(Game& game) {
        game.ChangeState(Game::State::Ready);
        EXPECT_TRUE(RunUntil([&game] { return game.state != Game::State::Ready; })) << "the Ready phase did not end";
        return game.state;
    }

    static std::string LevelLabel(const Game& game) { return game.score_label_classic->Text(); }
    static bool ShowsLevel(const Game& game, int shown) {
        const std::string text = LevelLabel(game);
        const std::string tail = "  " + std::to_string(shown);
        return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
    }
    static float BoardY(const Game& game) { return game.board.brickBoard->LocalPosition().y; }
    static float LastLineY(const Game& game) { return game.board.lastline_tf->WorldPosition().y; }
    // The world height of one line of the 9-column board.
    static float OneLine(const Game& game) {
        return std::fabs(game.board.m_savestart_pos_9_rows[1]->WorldPosition().y -
                         game.board.m_savestart_pos_9_rows[0]->WorldPosition().y);
    }
    // Bricks of the container at local height `y` (the line made at one level).
    static int BricksAt(const Game& game, float y) {
        int count = 0;
        const engine::Object* bricks = game.board.brickContainer.Get();
        for (int index = 0; index < bricks->ChildCount(); ++index) count += bricks->Child(index)->LocalPosition().y == y;
        return count;
    }
    // An item put below the last line.
    static Item* ItemBelowLastLine(Game& game, ItemType kind, float x) {
        Item* item = GameUnitFactory::Instance()->CreateItem<Item>(kind, {x, -504.0f, 0.0f}, true,
                                                                   game.board.itemContainer.Get(), true);
        if (item == nullptr) return nullptr;
        const engine::Vec3 at = item->GetObject()->WorldPosition();
        item->GetObject()->SetWorldPosition({at.x, LastLineY(game) - OneLine(game), at.z});
        return item;
    }
    static int ItemsBelowLastLine(const Game& game) {
        int count = 0;
        const engine::Object* items = game.board.itemContainer.Get();
        for (int index = 0; index < items->ChildCount(); ++index) {
            count += items->Child(index)->WorldPosition().y < LastLineY(game);
        }
        return count;
    }
};

TEST_F(ClassicReadyPhaseTest, EachTurnMakesTheLineOfItsLevelAndRaisesTheLevel) {
    Game* game = BeginClassic();
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->state, Game::State::Control);
    EXPECT_EQ(game->_gamemode, PlayMode::Classic);
    EXPECT_FALSE(Account::Instance()->m_ingame_create9);
    // The first line stands in the top visible row, the board unmoved; the label shows 1.
    EXPECT_EQ(game->level, 1);
    EXPECT_EQ(game->start_plusballcount, 0);
    EXPECT_TRUE(ShowsLevel(*game, 1)) << LevelLabel(*game);
    const int firstLine = BricksAt(*game, -36.0f);
    EXPECT_TRUE(firstLine == 4 || firstLine == 5) << firstLine;
    EXPECT_EQ(game->board.brickContainer->ChildCount(), firstLine);
    EXPECT_GE(game->board.itemContainer->ChildCount(), 1);
    EXPECT_EQ(game->basicBallCount, 1);
    EXPECT_GE(game->next_classicitem_line, 4);
    EXPECT_LE(game->next_classicitem_line, 5);

    // The second line is made one row higher and the board moves it into the top row; the best
    // level is shown beside.
    const float boardBefore = BoardY(*game);
    Account::Instance()->m_classicbestscore = 17;
    ASSERT_EQ(Ready(*game), Game::State::Control);
    EXPECT_EQ(game->score_label_classic_best->Text(), "17");
    Account::Instance()->m_classicbestscore = 0;
    EXPECT_EQ(game->level, 2);
    EXPECT_EQ(game->start_plusballcount, 1);
    EXPECT_TRUE(ShowsLevel(*game, 2)) << LevelLabel(*game);
    EXPECT_EQ(BoardY(*game), boardBefore - 78.0f);
    const int secondLine = BricksAt(*game, 42.0f);
    EXPECT_TRUE(secondLine == 4 || secondLine == 5) << secondLine;
    EXPECT_EQ(BricksAt(*game, -36.0f), firstLine);
    for (int index = 0; index < game->board.brickContainer->ChildCount(); ++index) {
        const Brick* brick = game->board.brickContainer->Child(index)->GetComponent<Brick>();
        EXPECT_EQ(brick->GetHP(), brick->GetObject()->LocalPosition().y == 42.0f ? 2 : 1);
        EXPECT_TRUE(brick->GetObject()->ActiveSelf());
    }
    // Classic mode keeps no stage to continue.
    EXPECT_FALSE(Board::Load_Stage().has_value());
}

TEST_F(ClassicReadyPhaseTest, AGameOverLeavesTheLevelUnraisedButShown) {
    Game* game = BeginClassic();
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(Ready(*game), Game::State::Control);
    ASSERT_EQ(game->level, 2);
    engine::Object* lowest = game->board.GetBlockChildFirst();
    ASSERT_NE(lowest, nullptr);
    // After this turn's move of one line it stands below the last line.
    const engine::Vec3 at = lowest->WorldPosition();
    lowest->SetWorldPosition({at.x, LastLineY(*game) + 0.5f * OneLine(*game), at.z});
    EXPECT_EQ(Ready(*game), Game::State::GameOver);
    EXPECT_EQ(game->level, 2);
    EXPECT_TRUE(ShowsLevel(*game, 3)) << LevelLabel(*game);
}

TEST_F(ClassicReadyPhaseTest, EveryItemBelowTheLastLineGoesAndExtraBallsCountFirst) {
    Game* game = BeginClassic();
    ASSERT_NE(game, nullptr);
    const int balls = game->basicBallCount;
    const int collected = game->m_sum_playbonusballcount;
    ASSERT_NE(ItemBelowLastLine(*game, ItemType::Ball, 22.0f), nullptr);
    ASSERT_NE(ItemBelowLastLine(*game, ItemType::Spread, 100.0f), nullptr);
    ASSERT_NE(ItemBelowLastLine(*game, ItemType::HorizontalDamage, 178.0f), nullptr);
    ASSERT_EQ(ItemsBelowLastLine(*game), 3);
    ASSERT_EQ(Ready(*game), Game::State::Control);
    EXPECT_EQ(ItemsBelowLastLine(*game), 0);
    EXPECT_EQ(game->basicBallCount, balls + 1);
    EXPECT_EQ(game->before_ballcount, balls + 1);
    EXPECT_EQ(game->m_sum_playbonusballcount, collected + 1);
}

TEST_F(ClassicReadyPhaseTest, AnEmptyBoardGoesOnToTheNextLine) {
    Game* game = BeginClassic();
    ASSERT_NE(game, nullptr);
    const float boardBefore = BoardY(*game);
    while (game->board.brickContainer->ChildCount() > 0) {
        game->board.brickContainer->Child(0)->GetComponent<Brick>()->Destroy2();
    }
    // The aim finds no brick and hands the turn to the next Ready phase by itself.
    ASSERT_TRUE(RunUntil([game] { return game->level == 2 && game->state == Game::State::Control; }));
    const int line = game->board.brickContainer->ChildCount();
    EXPECT_TRUE(line == 4 || line == 5) << line;
    // The new line is made above the board, so the board moves it into view all the same.
    EXPECT_EQ(BricksAt(*game, 42.0f), line);
    EXPECT_EQ(BoardY(*game), boardBefore - 78.0f);
}

TEST_F(ClassicReadyPhaseTest, BoughtBallsLastOneVolleyWhileCollectedAndPickedUpBallsStay) {
    Game* game = BeginClassic();
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(Ready(*game), Game::State::Control);
    const int base = game->basicBallCount;
    ASSERT_EQ(game->before_ballcount, base);
    game->ChangeBasicBallCount(25);
    game->basicBallCount += game->m_buyball_count;
    game->isballplus = true;
    game->playbonusballcount = 2;
    ASSERT_NE(ItemBelowLastLine(*game, ItemType::Ball, 22.0f), nullptr);
    ASSERT_EQ(Ready(*game), Game::State::Control);
    EXPECT_EQ(game->basicBallCount, base + 1 + 2);
    EXPECT_EQ(game->before_ballcount, base + 1 + 2);
    EXPECT_EQ(game->m_buyball_count, 0);
    EXPECT_FALSE(game->isballplus);
}

TEST_F(ClassicReadyPhaseTest, ATurnCancelReplaysTheTurnWithoutALineOrALevel) {
    Game* game = BeginClassic();
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(Ready(*game), Game::State::Control);
    const int level = game->level;
    const std::string label = LevelLabel(*game);
    const int bricks = game->board.brickContainer->ChildCount();
    const float boardY = BoardY(*game);
    const int base = game->before_ballcount;
    // The cancelled turn had bought plus balls.
    game->ChangeBasicBallCount(26);
    game->basicBallCount += game->m_buyball_count;
    const int bought = game->m_buyball_count;
    ASSERT_GT(bought, 0);
    game->isballreturn = true;
    ASSERT_EQ(Ready(*game), Game::State::Control);
    game->isballreturn = false;
    EXPECT_EQ(game->level, level);
    EXPECT_EQ(LevelLabel(*game), label);
    EXPECT_EQ(game->board.brickContainer->ChildCount(), bricks);
    EXPECT_EQ(BoardY(*game), boardY);
    EXPECT_EQ(game->before_ballcount, base);
    EXPECT_EQ(game->basicBallCount, base + bought);
    EXPECT_TRUE(game->isballplus);
}

}  // namespace
