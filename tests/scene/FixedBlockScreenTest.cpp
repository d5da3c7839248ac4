// Fixed blocks on screens of other shapes: the scene's start measures the height of one board line
// on the board itself, so the hold step finds the pieces standing on a fixed block however the
// screen fit stretched the board.

#include <gtest/gtest.h>

#include <string>

#include "tests/scene/LineMoveFixture.h"

namespace {

struct Screen {
    int width;
    int height;
};

constexpr Screen kScreens[] = {{720, 1280}, {1080, 1920}, {1080, 2400}, {1080, 1800}};

class FixedBlockScreenTest : public LineMoveFixture {
protected:
    ~FixedBlockScreenTest() override { world->SetScreenSize(720, 1280); }

    // The real scene start on `screen` (the fit, the anchor's squeeze, the family's layout), then
    // the controller held back with an empty board, so that the test runs the turns itself.
    Game* StartOnScreen(Screen screen, bool elevenColumns) {
        world->SetScreenSize(screen.width, screen.height);
        if (game != nullptr && Game::instance.Get() == game) game->ReleaseObj();
        game = Begin(0, elevenColumns ? 2 : 1);
        eleven = elevenColumns;
        game->ReleaseObj();
        game->SetEnabled(false);
        game->sceneReleased = false;
        game->board.start_stage = false;
        game->board.stage_lastcreateblockcount = 0;
        game->board.turncount = 0;
        const engine::Vec3 board = game->board.brickBoard->LocalPosition();
        game->board.brickBoard->SetLocalPosition({board.x, 0.0f, board.z});
        return game;
    }

    // The world distance between two neighbouring rows of the family's screen-grid markers, which
    // stand where the pieces of those rows stand.
    float GridLineHeight() const {
        const std::string grid = eleven ? "SaveStart_11/" : "SaveStart_9/";
        const engine::Object* upper = game->board.board->Find(grid + "2_1");
        const engine::Object* lower = game->board.board->Find(grid + "3_1");
        return upper != nullptr && lower != nullptr ? upper->WorldPosition().y - lower->WorldPosition().y : 0.0f;
    }
};

TEST_F(FixedBlockScreenTest, LineHeightIsTheBoardsOwnOnEveryScreen) {
    for (const Screen screen : kScreens) {
        for (const bool elevenColumns : {false, true}) {
            SCOPED_TRACE(testing::Message() << screen.width << " x " << screen.height << ", "
                                            << (elevenColumns ? 11 : 9) << " columns");
            StartOnScreen(screen, elevenColumns);
            const float grid = GridLineHeight();
            ASSERT_GT(grid, 0.0f);
            EXPECT_NEAR(game->movetick_y, grid, 1e-5f);
        }
    }
}

TEST_F(FixedBlockScreenTest, FixedBlocksHoldTheirColumnsOnEveryScreen) {
    for (const Screen screen : kScreens) {
        for (const bool elevenColumns : {false, true}) {
            SCOPED_TRACE(testing::Message() << screen.width << " x " << screen.height << ", "
                                            << (elevenColumns ? 11 : 9) << " columns");
            StartOnScreen(screen, elevenColumns);
            // Column 0: a fixed block with two bricks stacked on it; column 1: a brick beside the
            // stack; column 2: a fixed block and a brick two lines above it.
            const std::string rest = elevenColumns ? ",0,0,0,0,0,0,0,0," : ",0,0,0,0,0,0,";
            PutStage("9", {"1,1,1" + rest, "1,0,0" + rest, "11,0,11" + rest}, {"3,3,3" + rest, "3,0,0" + rest, "3,0,3" + rest});
            RunTurn("9");
            const float cell = elevenColumns ? 64.0f : 78.0f;
            const float x0 = elevenColumns ? 14.0f : 22.0f;
            const float y0 = elevenColumns ? -440.0f : -504.0f;
            engine::Object* stackHigh = PieceAt(game->board.brickContainer, x0, y0 + 2 * cell);
            engine::Object* beside = PieceAt(game->board.brickContainer, x0 + cell, y0 + 2 * cell);
            engine::Object* twoAbove = PieceAt(game->board.brickContainer, x0 + 2 * cell, y0 + 2 * cell);
            ASSERT_TRUE(stackHigh && beside && twoAbove);
            const auto worldY = [](const engine::Object* piece) { return piece->WorldPosition().y; };
            const float line = GridLineHeight();
            const float highBefore = worldY(stackHigh), besideBefore = worldY(beside), twoAboveBefore = worldY(twoAbove);

            RunTurn("9");
            EXPECT_EQ(stackHigh->Parent(), game->board.wallContainer.Get()) << "held for the move";
            EXPECT_NEAR(worldY(stackHigh), highBefore, 1e-5f);
            EXPECT_NEAR(worldY(beside), besideBefore - line, 1e-4f);
            EXPECT_NEAR(worldY(twoAbove), twoAboveBefore - line, 1e-4f);

            RunTurn("9");
            EXPECT_NEAR(worldY(stackHigh), highBefore, 1e-5f);
            EXPECT_NEAR(worldY(twoAbove), twoAboveBefore - line, 1e-4f) << "now stands on its fixed block";
            EXPECT_NEAR(worldY(beside), besideBefore - 2.0f * line, 1e-4f);
        }
    }
}

}  // namespace
