// A ball resting on the launch line never touches a brick of the lowest visible row, on either board
// family and in every size class, in the real scene as its start lays it out.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "board/pieces/Brick.h"
#include "board/pools/GameUnitFactory.h"
#include "platform/colliders/PolygonCollider2D.h"
#include "platform/engine/Assets.h"
#include "board/BoardLayout.h"
#include "tests/scene/GameSceneFixture.h"

namespace {

class LaunchLineClearanceTest : public GameSceneFixture {
  protected:
    ~LaunchLineClearanceTest() override { Account::Instance()->m_use_millile = 1; }
};

TEST_F(LaunchLineClearanceTest, ARestingBallClearsTheLowestVisibleRow) {
    struct Family {
        const char* what;
        int mode, stagenum, columns;
        float rowY, columnX0, cell;
    };
    constexpr const BoardFamily& nine = BoardFamily::kNine;
    constexpr const BoardFamily& eleven = BoardFamily::kEleven;
    const Family families[] = {
        {"9 columns (odd stage)", 0, 1, nine.columns, nine.rowY0, nine.columnX0, nine.Cell()},
        {"11 columns (even stage)", 0, 2, eleven.columns, eleven.rowY0, eleven.columnX0, eleven.Cell()},
        {"11 columns (hundred balls)", 1, 1, eleven.columns, eleven.rowY0, eleven.columnX0, eleven.Cell()},
    };
    // The reference screen, and a taller one on which the launch offsets shrink with the screen.
    for (const auto& [width, height] : {std::pair{720, 1280}, std::pair{1080, 2400}}) {
        world->SetScreenSize(width, height);
        for (const Family& family : families) {
            Game* game = Begin(family.mode, family.stagenum);
            ASSERT_NE(game, nullptr) << family.what;
            // Bricks at both ends and in the middle of the lowest visible row.
            std::vector<Brick*> row;
            for (int column : {0, family.columns / 2, family.columns - 1}) {
                Brick* brick = GameUnitFactory::Instance()->CreateRandomBrick<Brick>(
                    1, 1, {family.columnX0 + column * family.cell, family.rowY, 0.0f}, true,
                    game->board.brickContainer.Get(), [](Brick*) {}, [](Brick*) {}, 1, false, false, 1.0f, true);
                ASSERT_NE(brick, nullptr) << family.what;
                row.push_back(brick);
            }
            for (int ballCode : {1, 12, 23, 34, 55}) {
                Account::Instance()->m_use_millile = ballCode;
                game->ChangeBallSize();
                const float launchY = game->volley.ballContainer->WorldPosition().y;
                const float restingTop = launchY + game->volley.BALL_RADIUS;
                for (Brick* brick : row) {
                    ASSERT_TRUE(brick->_collider) << family.what;
                    const physics2d::Aabb bounds = physics2d::World::Bounds(*brick->_collider->Body());
                    EXPECT_GT(bounds.min.y, restingTop)
                        << family.what << ", " << height << " high, ball code " << ballCode;
                    // The query the flight would ask: nothing of the board at the resting ball.
                    for (const physics2d::Collider* touched :
                         physicsWorld.OverlapCircleAll({bounds.Centre().x, launchY}, game->volley.BALL_RADIUS)) {
                        const engine::Object* owner = physics2d::Collider2D::ObjectOf(touched);
                        EXPECT_TRUE(owner == nullptr || owner->GetComponent<Brick>() == nullptr)
                            << family.what << ", ball code " << ballCode << " touches a brick";
                    }
                }
            }
        }
    }
}

// The start lowers the containers for the 11-column board; its grid markers (which the scene never
// moves) then stand on their cells again, and the blasts' origin follows the container.
TEST_F(LaunchLineClearanceTest, TheStartStandsTheBoardUnderItsFamilysGrid) {
    struct Row {
        const char* what;
        int mode, stagenum;
        bool eleven;
    };
    for (const Row& row :
         {Row{"9 columns", 0, 1, false}, Row{"11 columns", 0, 2, true}, Row{"hundred balls", 1, 1, true}}) {
        Game* game = Begin(row.mode, row.stagenum);
        ASSERT_NE(game, nullptr) << row.what;
        const engine::Object* corner =
            (row.eleven ? game->board.m_savestart_pos_11_columns.front() : game->board.m_savestart_pos_9_columns.front())
                .Get();
        // The grid's top row: 10 rows of 78 above -582, or 13 of 64 above -504, in the container.
        const engine::Vec3 cell = game->board.brickContainer->TransformPoint(
            {row.eleven ? 14.0f : 22.0f, row.eleven ? 328.0f : 198.0f, 0.0f});
        EXPECT_NEAR(corner->WorldPosition().x, cell.x, 0.0001f) << row.what;
        EXPECT_NEAR(corner->WorldPosition().y, cell.y, 0.0001f) << row.what;
        EXPECT_EQ(game->board.brickPosition, game->board.brickContainer->WorldPosition()) << row.what;
        EXPECT_EQ(game->board.brickContainer->WorldPosition(), game->board.wallContainer->WorldPosition()) << row.what;
    }
}

}  // namespace
