// Bomb blasts on the real board, and the lowest and highest objects of the board.

#include <gtest/gtest.h>

#include <map>

#include "board/effects/NonVisualEffect_Effect_Item.h"
#include "board/pools/ObjectPoolManager_Effect_Item.h"
#include "tests/scene/LineMoveFixture.h"

namespace {

class BlastTest : public LineMoveFixture {
protected:
    // A board of one stage map (9 columns unless told), built by the first run.
    void Build(const std::vector<std::string>& kinds, const std::vector<std::string>& hp, bool elevenColumns = false) {
        Start(elevenColumns);
        PutStage("3", kinds, hp);
        RunTurn("3");
    }
    // The brick of map column c, row r, on the board built last.
    Brick* Cell(int column, int row) {
        if (eleven) {
            return BrickAt(game->board.brickContainer, static_cast<float>(column * 64 + 14), static_cast<float>(row * 64 - 440));
        }
        return BrickAt(game->board.brickContainer, static_cast<float>(column * 78 + 22), static_cast<float>(row * 78 - 504));
    }
    std::vector<std::string> EffectNames() {
        std::vector<std::string> names;
        for (auto& effect : game->board.m_thisturn_useeffect6) {
            if (auto* live = effect.Get()) {
                const std::string& name = live->GetObject()->name;
                names.push_back(name.substr(0, name.find('(')));
            }
        }
        return names;
    }
};

TEST_F(BlastTest, RowAndColumnBlastsChainAndStrikeEachBrickOnce) {
    // Row 2: a row bomb at column 0, a column bomb at column 4, a tough brick at column 8 and a
    // closed turn-change brick at column 6. Column 4 also holds tough bricks in rows 0 and 4.
    Build({"0,0,0,0,1,0,0,0,0,", "0,0,0,0,0,0,0,0,0,", "6,0,0,0,7,0,22,0,1,", "0,0,0,0,0,0,0,0,0,",
           "0,0,0,0,1,0,0,0,0,"},
          {"0,0,0,0,10000,0,0,0,0,", "0,0,0,0,0,0,0,0,0,", "1,0,0,0,1,0,5,0,10000,", "0,0,0,0,0,0,0,0,0,",
           "0,0,0,0,10000,0,0,0,0,"});
    Brick* rowBomb = Cell(0, 2);
    Brick* closed = Cell(6, 2);
    Brick* rowTough = Cell(8, 2);
    Brick* columnLow = Cell(4, 0);
    Brick* columnHigh = Cell(4, 4);
    ASSERT_TRUE(rowBomb && closed && rowTough && columnLow && columnHigh);
    ASSERT_FALSE(closed->changemode);

    rowBomb->Damage(1, false, 0, 0);
    EXPECT_EQ(rowTough->GetHP(), 1);
    EXPECT_TRUE(closed->IsDead()) << "9999 also breaks a closed turn-change brick";
    EXPECT_EQ(columnLow->GetHP(), 1) << "struck once, by the chained column blast";
    EXPECT_EQ(columnHigh->GetHP(), 1);
    EXPECT_EQ(EffectNames(), (std::vector<std::string>{"Block_Y", "Block_X"}))
        << "the chained blast's effect comes first: it ends inside the row strike";
}

TEST_F(BlastTest, ChainedSurroundBlastsStrikeNeighboursOncePerBlast) {
    // Row 1: surround bombs at columns 2 and 3 and a tough brick at column 4; row 2: a tough brick
    // at column 2 (a side neighbour of the first bomb, a corner neighbour of the second); row 3: a
    // brick two rows away; row 0: a closed turn-change brick under the first bomb.
    Build({"0,0,1,0,0,0,0,0,0,", "0,0,1,0,0,0,0,0,0,", "0,0,8,8,1,0,0,0,0,", "0,0,22,0,0,0,0,0,0,"},
          {"0,0,5000,0,0,0,0,0,0,", "0,0,5000,0,0,0,0,0,0,", "0,0,1,1,5000,0,0,0,0,", "0,0,9,0,0,0,0,0,0,"});
    Brick* first = Cell(2, 1);
    Brick* both = Cell(2, 2);
    Brick* secondOnly = Cell(4, 1);
    Brick* far = Cell(2, 3);
    Brick* closed = Cell(2, 0);
    ASSERT_TRUE(first && both && secondOnly && far && closed);

    first->Damage(1, false, 0, 0);
    EXPECT_EQ(both->GetHP(), 5000 - 2 * 999);
    EXPECT_EQ(secondOnly->GetHP(), 5000 - 999);
    EXPECT_EQ(far->GetHP(), 5000);
    EXPECT_FALSE(closed->IsDead()) << "999 does not open a closed brick";
    EXPECT_EQ(closed->GetHP(), 9);
    EXPECT_EQ(EffectNames(), (std::vector<std::string>{"Bomb", "Bomb"}));
}

TEST_F(BlastTest, CrossBombShowsTheRowEffectFirst) {
    Build({"0,0,0,0,9,0,0,0,0,"}, {"0,0,0,0,1,0,0,0,0,"});
    Cell(4, 0)->Damage(1, false, 0, 0);
    EXPECT_EQ(EffectNames(), (std::vector<std::string>{"Block_X", "Block_Y"}));
}

TEST_F(BlastTest, RowBlastFromTheMiddleOfARowReachesBothEnds) {
    struct BoardCase {
        bool eleven;
        int columns;
    };
    for (const BoardCase board : {BoardCase{false, 9}, BoardCase{true, 11}}) {
        SCOPED_TRACE(testing::Message() << board.columns << " columns");
        const int last = board.columns - 1;
        // Off the board's centre line, so that the effect's x is not the bomb's.
        const int middle = board.columns / 2 - 1;
        // Row 1: tough bricks at both ends, the row bomb inside the row. Rows 0 and 2: tough bricks
        // at both ends, which the row blast must not reach.
        const auto row = [&](const std::map<int, std::string>& cells) {
            std::string text;
            for (int column = 0; column < board.columns; ++column) {
                const auto found = cells.find(column);
                text += (found != cells.end() ? found->second : "0") + ",";
            }
            return text;
        };
        const std::string ends = row({{0, "1"}, {last, "1"}});
        const std::string endsHp = row({{0, "10000"}, {last, "10000"}});
        Build({ends, row({{0, "1"}, {middle, "6"}, {last, "1"}}), ends},
              {endsHp, row({{0, "10000"}, {middle, "1"}, {last, "10000"}}), endsHp}, board.eleven);
        Brick* bomb = Cell(middle, 1);
        ASSERT_TRUE(bomb && Cell(0, 0) && Cell(last, 0) && Cell(0, 1) && Cell(last, 1) && Cell(0, 2) && Cell(last, 2));
        const engine::Vec3 bombAt = bomb->GetObject()->WorldPosition();
        ASSERT_NE(bombAt.x, 0.0f);

        bomb->Damage(1, false, 0, 0);
        EXPECT_EQ(Cell(0, 1)->GetHP(), 1) << "the row's first column";
        EXPECT_EQ(Cell(last, 1)->GetHP(), 1) << "the row's last column";
        for (int other : {0, 2}) {
            EXPECT_EQ(Cell(0, other)->GetHP(), 10000) << "row " << other;
            EXPECT_EQ(Cell(last, other)->GetHP(), 10000) << "row " << other;
        }
        ASSERT_EQ(EffectNames(), (std::vector<std::string>{"Block_X"}));
        const engine::Vec3 effectAt = game->board.m_thisturn_useeffect6.front()->GetObject()->WorldPosition();
        EXPECT_FLOAT_EQ(effectAt.x, 0.0f) << "the row effect spans the board from its middle";
        EXPECT_FLOAT_EQ(effectAt.y, bombAt.y);
    }
}

TEST_F(BlastTest, BlastsWithTheirEffectPoolsEmptyStillStrike) {
    // Row 1: a cross bomb at column 2 and a surround bomb at column 6; tough bricks beside them and
    // in row 0 below them.
    Build({"0,1,9,0,0,0,8,0,0,", "0,0,1,0,0,0,1,0,0,"}, {"0,10000,1,0,0,0,1,0,0,", "0,0,10000,0,0,0,5000,0,0,"});
    Brick* cross = Cell(2, 1);
    Brick* surround = Cell(6, 1);
    Brick* rowNeighbour = Cell(1, 1);
    Brick* columnNeighbour = Cell(2, 0);
    Brick* surroundNeighbour = Cell(6, 0);
    ASSERT_TRUE(cross && surround && rowNeighbour && columnNeighbour && surroundNeighbour);
    for (const char* effect : {"Block_X", "Block_Y", "Bomb"}) {
        while (ObjectPoolManager_Effect_Item::Instance()->GetObject("Prefab/Effect", effect, {}, true, nullptr) !=
               nullptr) {
        }
    }

    cross->Damage(1, false, 0, 0);
    EXPECT_EQ(rowNeighbour->GetHP(), 1);
    EXPECT_EQ(columnNeighbour->GetHP(), 1);
    EXPECT_TRUE(surround->IsDead()) << "the row blast sets off the surround bomb";
    EXPECT_EQ(surroundNeighbour->GetHP(), 5000 - 999);
    EXPECT_TRUE(game->board.m_thisturn_useeffect6.empty());
}

TEST_F(BlastTest, LowestAndHighestAmongSeveralBricks) {
    // Bricks in rows 1 (two of them), 3 and 5, and two in row 8, above the shown rows.
    Build({"1,0,0,0,1,0,0,0,0,", "0,0,0,0,0,0,0,0,0,", "0,0,0,0,0,0,0,0,0,", "0,0,0,0,0,1,0,1,0,",
           "0,0,0,0,0,0,0,0,0,", "0,0,0,1,0,0,0,0,0,", "0,0,0,0,0,0,0,0,0,", "0,1,0,0,0,0,1,0,0,",
           "0,0,0,0,0,0,0,0,0,"},
          {"3,0,0,0,3,0,0,0,0,", "0,0,0,0,0,0,0,0,0,", "0,0,0,0,0,0,0,0,0,", "0,0,0,0,0,3,0,3,0,",
           "0,0,0,0,0,0,0,0,0,", "0,0,0,3,0,0,0,0,0,", "0,0,0,0,0,0,0,0,0,", "0,3,0,0,0,0,3,0,0,",
           "0,0,0,0,0,0,0,0,0,"});
    // Of two pieces at the same height the first in child order stays the choice.
    const auto firstInChildOrder = [&](Brick* a, Brick* b) {
        for (int index = 0; index < game->board.brickContainer->ChildCount(); ++index) {
            engine::Object* child = game->board.brickContainer->Child(index);
            if (child == a->GetObject() || child == b->GetObject()) return child;
        }
        return static_cast<engine::Object*>(nullptr);
    };
    Brick* lowA = Cell(1, 1);
    Brick* lowB = Cell(6, 1);
    Brick* middle = Cell(3, 3);
    Brick* shownA = Cell(5, 5);
    Brick* shownB = Cell(7, 5);
    Brick* hiddenA = Cell(0, 8);
    Brick* hiddenB = Cell(4, 8);
    ASSERT_TRUE(lowA && lowB && middle && shownA && shownB && hiddenA && hiddenB);
    ASSERT_TRUE(shownA->GetObject()->ActiveSelf());
    ASSERT_FALSE(hiddenA->GetObject()->ActiveSelf());
    engine::Object* lowest = firstInChildOrder(lowA, lowB);
    engine::Object* highestShown = firstInChildOrder(shownA, shownB);
    engine::Object* highest = firstInChildOrder(hiddenA, hiddenB);

    EXPECT_EQ(game->board.GetBlockChildFirst(), lowest);
    EXPECT_EQ(game->board.GetBlockChildFirst2(false), lowest);
    EXPECT_EQ(game->board.GetBlockChildFirst2(true), highest);
    EXPECT_EQ(game->board.GetBlockChildFirst2(false, true), lowest);
    EXPECT_EQ(game->board.GetBlockChildFirst2(true, true), highestShown) << "the hidden row is passed over";
    EXPECT_EQ(game->board.GetBlockChildFirst2(true, false), highest);
    EXPECT_EQ(game->board.GetBlockChildFirst2(false, false), highest) << "the lowest hidden brick";

    // A moving brick held on a fixed block this turn, below all the others, is the lowest.
    middle->GetObject()->SetParent(game->board.wallContainer.Get());
    const engine::Vec3 local = middle->GetObject()->LocalPosition();
    middle->GetObject()->SetLocalPosition({local.x, local.y - 3.0f * 78.0f, local.z});
    EXPECT_EQ(game->board.GetBlockChildFirst(), middle->GetObject());
    EXPECT_EQ(game->board.GetBlockChildFirst2(false), middle->GetObject());
}

TEST_F(BlastTest, LowestAndHighestObjects) {
    // An item in row 0, a brick in row 2, a fixed block in row 1, an item in row 4.
    Build({"101,0,0,0,0,0,0,0,0,", "0,0,0,0,0,0,0,0,0,", "0,1,0,0,0,0,0,0,0,", "0,0,11,0,0,0,0,0,0,",
           "101,0,0,0,0,0,0,0,0,"},
          {"0,0,0,0,0,0,0,0,0,", "0,0,0,0,0,0,0,0,0,", "0,4,0,0,0,0,0,0,0,", "0,0,4,0,0,0,0,0,0,",
           "0,0,0,0,0,0,0,0,0,"});
    engine::Object* brick = PieceAt(game->board.brickContainer, 100, -348);
    engine::Object* fixed = PieceAt(game->board.wallContainer, 178, -426);
    engine::Object* lowItem = PieceAt(game->board.itemContainer, 22, -504);
    engine::Object* highItem = PieceAt(game->board.itemContainer, 22, -192);
    ASSERT_TRUE(brick && fixed && lowItem && highItem);

    EXPECT_EQ(game->board.GetBlockChildFirst(), brick) << "fixed blocks are not moving bricks";
    EXPECT_EQ(game->board.GetBlockChildFirst2(false), fixed) << "items count for the lowest only without bricks";
    EXPECT_EQ(game->board.GetBlockChildFirst2(true), highItem);
    EXPECT_EQ(game->board.GetBlockChildFirst2(false, true), fixed);
    EXPECT_EQ(game->board.GetBlockChildFirst2(false, false), nullptr) << "every candidate is shown";

    brick->GetComponent<Brick>()->Destroy2();
    fixed->GetComponent<Brick>()->Destroy2();
    highItem->SetLocalPosition({22.0f, -600.0f, 0.0f});
    EXPECT_EQ(game->board.GetBlockChildFirst2(false), lowItem) << "the first item, not the lowest";
}

}  // namespace
