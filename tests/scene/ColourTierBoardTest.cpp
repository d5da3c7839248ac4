// Colour tiers on the board in play: a row of bricks recoloured from the board's range.

#include <gtest/gtest.h>

#include <array>

#include "tests/scene/LineMoveFixture.h"

namespace {

class ColourTierBoardTest : public LineMoveFixture {};

TEST_F(ColourTierBoardTest, ARowOfBricksTakesItsTiersFromTheBoardRange) {
    Start(false);
    // Row 0: hit points 10, 45, 90 and a bomb; row 7, above the band: a brick of 500 on line 8,
    // beyond the limit line max(1 + 1, 0 + 5 + 1) = 6.
    std::vector<std::string> kinds(8, "0,0,0,0,0,0,0,0,0,");
    std::vector<std::string> hp = kinds;
    kinds.front() = "1,0,0,0,0,0,0,0,0,";
    hp.front() = "500,0,0,0,0,0,0,0,0,";
    kinds.back() = "1,1,1,8,0,0,0,0,0,";
    hp.back() = "10,45,90,50,0,0,0,0,0,";
    PutStage("3", kinds, hp);
    RunTurn("3");
    game->board.ChangeColorBlock(true, false, true, false);

    EXPECT_EQ((std::array{game->board.newBLOCK_1, game->board.newBLOCK_2, game->board.newBLOCK_3, game->board.newBLOCK_4, game->board.newBLOCK_5,
                          game->board.newBLOCK_6, game->board.newBLOCK_7, game->board.newBLOCK_8}),
              (std::array{20, 30, 40, 50, 60, 70, 80, 90}));
    struct Expected {
        int column, tier;
        const char* sprite;
    };
    for (const Expected& e : {Expected{0, 1, "brick_1"}, Expected{1, 4, "brick_4"}, Expected{2, 8, "brick_8"}}) {
        Brick* brick = BrickAt(game->board.brickContainer, static_cast<float>(e.column * 78 + 22), -504.0f);
        ASSERT_NE(brick, nullptr);
        EXPECT_EQ(brick->bricksprite_num, e.tier) << e.column;
        EXPECT_EQ(brick->rovivOprite->SpriteName(), e.sprite) << e.column;
    }
    Brick* middle = BrickAt(game->board.brickContainer, 100, -504);
    EXPECT_EQ((std::array{middle->BLOCK_1, middle->BLOCK_2, middle->BLOCK_3}), (std::array{12, 25, 38}));
    EXPECT_EQ(BrickAt(game->board.brickContainer, 256, -504)->bricksprite_num, 5) << "a bomb keeps a tier number";
    EXPECT_EQ(BrickAt(game->board.brickContainer, 22, 42)->bricksprite_num, 0) << "line 8 lies above the limit line";
}

}  // namespace
