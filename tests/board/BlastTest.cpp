// Bomb blasts on the real board, and the lowest and highest objects of the board.

#include <gtest/gtest.h>

#include "board/NonVisualEffect_Effect_Item.h"
#include "tests/board/LineMoveFixture.h"

namespace {

class BlastTest : public LineMoveFixture {
protected:
    // A 9-column board of one stage map, built by the first run.
    void Build(const std::vector<std::string>& kinds, const std::vector<std::string>& hp) {
        Start(false);
        PutStage("3", kinds, hp);
        RunTurn("3");
    }
    // The brick of map column c, row r (9 columns).
    Brick* Cell(int column, int row) {
        return BrickAt(game->brickContainer, static_cast<float>(column * 78 + 22), static_cast<float>(row * 78 - 504));
    }
    std::vector<std::string> EffectNames() {
        std::vector<std::string> names;
        for (auto& effect : game->m_thisturn_useeffect6) {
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

TEST_F(BlastTest, LowestAndHighestObjects) {
    // An item in row 0, a brick in row 2, a fixed block in row 1, an item in row 4.
    Build({"101,0,0,0,0,0,0,0,0,", "0,0,0,0,0,0,0,0,0,", "0,1,0,0,0,0,0,0,0,", "0,0,11,0,0,0,0,0,0,",
           "101,0,0,0,0,0,0,0,0,"},
          {"0,0,0,0,0,0,0,0,0,", "0,0,0,0,0,0,0,0,0,", "0,4,0,0,0,0,0,0,0,", "0,0,4,0,0,0,0,0,0,",
           "0,0,0,0,0,0,0,0,0,"});
    engine::Object* brick = PieceAt(game->brickContainer, 100, -348);
    engine::Object* fixed = PieceAt(game->wallContainer, 178, -426);
    engine::Object* lowItem = PieceAt(game->itemContainer, 22, -504);
    engine::Object* highItem = PieceAt(game->itemContainer, 22, -192);
    ASSERT_TRUE(brick && fixed && lowItem && highItem);

    EXPECT_EQ(game->GetBlockChildFirst(), brick) << "fixed blocks are not moving bricks";
    EXPECT_EQ(game->GetBlockChildFirst2(false), fixed) << "items count for the lowest only without bricks";
    EXPECT_EQ(game->GetBlockChildFirst2(true), highItem);
    EXPECT_EQ(game->GetBlockChildFirst2(false, true), fixed);
    EXPECT_EQ(game->GetBlockChildFirst2(false, false), nullptr) << "every candidate is shown";

    brick->GetComponent<Brick>()->Destroy2();
    fixed->GetComponent<Brick>()->Destroy2();
    highItem->SetLocalPosition({22.0f, -600.0f, 0.0f});
    EXPECT_EQ(game->GetBlockChildFirst2(false), lowItem) << "the first item, not the lowest";
}

}  // namespace
