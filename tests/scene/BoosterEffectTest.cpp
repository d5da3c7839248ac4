// What the plus balls and the thunder do on either board: four times the turn's balls, counted up
// on the badges and gone again at the next turn; 40 % of every brick's hit points, rounded up, each
// brick struck once; and neither is lost when its effect's pool is empty.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/pieces/Brick.h"
#include "board/pools/GameUnitFactory.h"
#include "tests/scene/BoosterSceneFixture.h"

namespace {

class BoosterEffectTest : public BoosterSceneFixture {
protected:
    // Every brick shown on the board, from both containers.
    static std::vector<Brick*> ShownBricks(const Game& game) {
        std::vector<Brick*> bricks;
        for (const engine::Ref<engine::Object>& container : {game.board.brickContainer, game.board.wallContainer}) {
            for (int index = 0; index < container->ChildCount(); ++index) {
                engine::Object* child = container->Child(index);
                Brick* brick = child->GetComponent<Brick>();
                if (brick != nullptr && child->ActiveSelf() && !brick->IsDead()) bricks.push_back(brick);
            }
        }
        return bricks;
    }

    static int BadgeCount(const Game& game) {
        const std::string text = game.ballCountText_L->Text();
        return text.size() > 1 ? std::stoi(text.substr(1)) : -1;
    }
};

TEST_F(BoosterEffectTest, PlusBallsMakeFourTimesTheBallsForThisTurnOnly) {
    for (int stage : {1, 2}) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        Game* game = BeginAiming(stage, 1, 0);
        ASSERT_NE(game, nullptr);
        game->basicBallCount = 7;
        game->before_ballcount = 7;
        game->ballCountText_L->SetText("X7");

        Click(game->ballplusbtn);
        std::vector<int> shown;
        ASSERT_TRUE(RunUntil([game, &shown] {
            const int count = BadgeCount(*game);
            if (shown.empty() || shown.back() != count) shown.push_back(count);
            return !game->isitem;
        }));
        EXPECT_EQ(game->basicBallCount, 28);
        EXPECT_EQ(game->m_buyball_count, 21);
        EXPECT_EQ(game->ballCountText_R->Text(), "X28");
        // Counted up from 7, through numbers between, to 28.
        ASSERT_GE(shown.size(), 3u);
        EXPECT_EQ(shown.front(), 7);
        EXPECT_EQ(shown.back(), 28);
        for (std::size_t index = 1; index < shown.size(); ++index) EXPECT_GT(shown[index], shown[index - 1]);

        // Once a turn.
        Click(game->ballplusbtn);
        EXPECT_FALSE(game->isitem);
        EXPECT_EQ(Account::Instance()->m_myplusballcount, 0);

        ASSERT_TRUE(PlayTheTurnOut(*game));
        EXPECT_EQ(game->m_buyball_count, 0);
        EXPECT_FALSE(game->isballplus);
        // The bought 21 are gone; picked-up balls and a brick pass's bonus may have added some.
        EXPECT_LT(game->basicBallCount, 28);
    }
}

TEST_F(BoosterEffectTest, ThunderTakesFortyPercentRoundedUpOfEveryBrickOnce) {
    struct Row {
        int hp;
        int hpAfter;  // 0: destroyed
        bool closedTurnChange;
    };
    const std::vector<Row> rows{{1, 0, false}, {10, 6, false}, {11, 6, false}, {100, 60, false}, {10, 10, true}};
    for (int stage : {1, 2}) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        Game* game = BeginAiming(stage, 2, 0);
        ASSERT_NE(game, nullptr);
        std::vector<Brick*> bricks = ShownBricks(*game);
        ASSERT_GE(bricks.size(), rows.size());
        for (std::size_t index = 0; index < rows.size(); ++index) {
            Brick* brick = bricks[index];
            brick->remainHP = rows[index].hp;
            if (rows[index].closedTurnChange) {
                brick->brickType = BrickType::TurnChange;
                brick->changemode = false;
            }
        }
        const int scoreBefore = game->currentscore;

        Click(game->ballthunderbtn);
        EXPECT_TRUE(game->isthunder);
        EXPECT_TRUE(game->noclickobj->ActiveSelf());
        ASSERT_TRUE(RunUntilBoosterEnds(*game));

        // Each brick is made of several objects in its container; it is struck once all the same.
        for (std::size_t index = 0; index < rows.size(); ++index) {
            SCOPED_TRACE("hit points " + std::to_string(rows[index].hp));
            if (rows[index].hpAfter == 0) {
                EXPECT_TRUE(bricks[index]->IsDead());
            } else {
                EXPECT_EQ(bricks[index]->GetHP(), rows[index].hpAfter);
            }
        }
        EXPECT_GT(game->currentscore, scoreBefore) << "the destroyed brick scores";
        EXPECT_EQ(game->board.before_blockhpcount, game->board.blockhpcount);
        EXPECT_FALSE(game->noclickobj->ActiveSelf());
        EXPECT_FALSE(game->ballthunder_cover->ActiveSelf());

        // Again in the same turn once it has ended.
        Click(game->ballthunderbtn);
        EXPECT_TRUE(game->isthunder);
        ASSERT_TRUE(RunUntilBoosterEnds(*game));
        EXPECT_EQ(bricks[1]->GetHP(), 3);
    }
}

TEST_F(BoosterEffectTest, AnEmptyEffectPoolLosesNoBooster) {
    Game* game = BeginAiming(1, 2, 0);
    ASSERT_NE(game, nullptr);
    GameUnitFactory* factory = GameUnitFactory::Instance();
    // Every clone of both effects taken and kept out.
    for (const char* name : {"item_whole_atk", "item_missileplus"}) {
        for (int taken = 0; taken < 100 && factory->CreateVisualEffect(name, {}, false, nullptr) != nullptr; ++taken) {
        }
    }
    Brick* brick = ShownBricks(*game).front();
    brick->remainHP = 10;
    game->basicBallCount = 7;

    Click(game->ballthunderbtn);
    ASSERT_TRUE(RunUntilBoosterEnds(*game));
    EXPECT_EQ(brick->GetHP(), 6);
    Click(game->ballplusbtn);
    ASSERT_TRUE(RunUntilBoosterEnds(*game));
    EXPECT_EQ(game->basicBallCount, 28);
    EXPECT_EQ(Account::Instance()->m_myplusballcount, 1);
    EXPECT_EQ(Account::Instance()->m_mythunderballcount, 1);
}

}  // namespace
