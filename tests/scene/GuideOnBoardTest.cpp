// The aim guide as the player sees it on stage 1: for the launcher at the left, in the middle and at
// the right, and aims in several directions (some of whose reflections head for the floor), both
// dotted lines start at the ghost ball's side of the aim and stay inside the board, frame after frame.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <utility>

#include "ball/guide/AimAngle.h"
#include "ball/Ball.h"
#include "ball/Character.h"
#include "platform/ui/Sprite.h"
#include "board/BoardLayout.h"
#include "play/SceneRefs.h"
#include "tests/scene/AimSceneFixture.h"

namespace {

struct LineEnds {
    engine::Vec3 start, end;  // the middle of the picture's bottom and top edges, world
};

LineEnds EndsOf(const ui::Sprite& line) {
    const std::array<engine::Vec2, 4> corners = line.WorldCorners();
    const engine::Vec2 bottom = (corners[0] + corners[3]) * 0.5f;
    const engine::Vec2 top = (corners[1] + corners[2]) * 0.5f;
    return {{bottom.x, bottom.y, 0.0f}, {top.x, top.y, 0.0f}};
}

class GuideOnBoardTest : public AimSceneFixture {
  protected:
    // A world point in board units (the board's own space).
    engine::Vec3 OnBoard(const Game& game, engine::Vec3 world) const {
        return game.board.board->InverseTransformPoint(world);
    }

    // Inside the flight's field: between the side walls, below the top wall, not below the launch line.
    void ExpectInsideBoard(const Game& game, engine::Vec3 world, const char* what) const {
        using namespace board_layout;
        const engine::Vec3 point = OnBoard(game, world);
        const float slack = 1.0f;  // a line is drawn to whole units
        EXPECT_LE(std::fabs(point.x), kWallHalfWidth + slack) << what;
        EXPECT_LE(point.y, kWallTopY + slack) << what;
        EXPECT_GE(point.y, kLauncherY - 40.0f) << what;
    }
};

TEST_F(GuideOnBoardTest, BothLinesStartAtTheAimAndStayInsideTheBoard) {
    // The reference screen and a taller one, on which the board's units are no longer 1/640 world unit.
    for (const auto& [width, height] : {std::pair{720, 1280}, std::pair{1080, 2400}}) {
        world->SetScreenSize(width, height);
        Game* game = BeginAiming();
        ASSERT_NE(game, nullptr);
        game->aim.weapon->SetActive(true);
        // Straight up meets the bottom of a brick from each of these places on stage 1: the reflection
        // heads for the floor, where the guide's layer has no wall.
        const float launchers[] = {-300.0f, 0.0f, 300.0f};
        const float angles[] = {30.0f, 0.0f, 60.0f, 85.0f, 330.0f, 0.0f, 275.0f, 300.0f, 0.0f};
        for (const float launcherX : launchers) {
            // The launch point as a gathering leaves it: the figure and the ball container there.
            scene_refs::MoveToLocalX(game->aim.character->GetObject(), launcherX);
            scene_refs::MoveToLocalX(game->volley.ballContainer, launcherX);
            for (const float angle : angles) {
                SCOPED_TRACE(testing::Message()
                             << height << " high, launcher " << launcherX << ", angle " << angle);
                game->aim.weapon->SetWorldRotation(angle);
                game->aim.Aim_Default(AimAngle::Direction(angle));
                const engine::Vec3 muzzle = game->aim.muzzle->WorldPosition();
                const engine::Vec3 ghost = game->volley.refelctBall->GetObject()->WorldPosition();
                const float radius = game->volley.BALL_RADIUS;

                const LineEnds first = EndsOf(*game->aim.muzzleDotSprite);
                EXPECT_LT(engine::Distance(first.start, muzzle), 1e-4f);
                // The first line runs toward the ghost and stops short of it.
                EXPECT_LE(engine::Distance(first.end, muzzle), engine::Distance(ghost, muzzle) + 1e-4f);
                const engine::Vec3 along = (ghost - muzzle).Normalized();
                EXPECT_GT(engine::Dot((first.end - muzzle), along), 0.0f);

                ASSERT_GT(game->aim.muzzleDot2Sprite->Height(), 0.0f);
                const LineEnds second = EndsOf(*game->aim.muzzleDot2Sprite);
                EXPECT_LT(engine::Distance(second.start, ghost), radius) << "starts at the ghost";
                ExpectInsideBoard(*game, ghost, "ghost");
                ExpectInsideBoard(*game, second.start, "second line start");
                ExpectInsideBoard(*game, second.end, "second line end");
            }
        }
    }
}

}  // namespace
