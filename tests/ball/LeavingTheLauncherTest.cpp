// A ball leaving the launcher: it keeps its aim until it has taken off, and wherever it is sent, it
// never ends up below the floor without landing.

#include <gtest/gtest.h>

#include "ball/flight/BallFlight.h"
#include "tests/ball/BallBoard.h"

namespace {

using ball_testing::BallBoard;

// Brings the vector to length 1, so the rows can state a plain slope such as (0.1, 1).
engine::Vec3 Unit(float x, float y) { return engine::Vec3(x, y, 0.0f).Normalized(); }

TEST(LeavingTheLauncher, OnlyABallThatHasTakenOffIsTurnedByTheWanderingCheck) {
    struct Row {
        BallState state;
        bool turned;
    };
    for (const Row& row : {Row{BallState::MovingStart, false}, Row{BallState::Moving, true}}) {
        SCOPED_TRACE(static_cast<int>(row.state));
        BallBoard field;
        // Five seconds without a brick touch make the wandering check due, so the ball's state
        // alone decides whether it is turned.
        field.context.lastTouch = field.context.gameTime - 5.0f;
        const float floorY = field.container->WorldPosition().y;
        // Aimed at the side limit, 85 degrees off straight up.
        Ball* ball = field.AddBall(0.0f, floorY, Unit(0.996f, 0.0872f), row.state);
        const engine::Vec3 aim = ball->Direction();
        field.flight.Step(*ball);
        if (row.turned) {
            // The turned ball gets a fixed downward slope in place of its slight climb.
            EXPECT_EQ(ball->Direction().y, -BallFlight::kWanderingSlope);
        } else {
            EXPECT_EQ(ball->Direction(), aim);
            EXPECT_EQ(ball->State(), BallState::Moving) << "it took off along its aim";
        }
    }
}

// What counts is the direction, not the state: the first two rows both start on the floor before
// take-off and differ in the sign of y. A level flight, y 0, is not on its way up and lands too.
TEST(LeavingTheLauncher, ABallAtTheFloorLandsUnlessItIsOnItsWayUp) {
    struct Row {
        const char* name;
        BallState state;
        float height;  // above the floor, world units
        engine::Vec3 direction;
        bool lands;
    };
    const Row rows[] = {
        {"leaving the launcher", BallState::MovingStart, 0.0f, Unit(0.1f, 1.0f), false},
        {"sent down before it took off", BallState::MovingStart, 0.0f, Unit(1.0f, -0.1f), true},
        {"sent along the floor before it took off", BallState::MovingStart, 0.0f, Unit(1.0f, 0.0f), true},
        {"below the floor before it took off", BallState::MovingStart, -0.01f, Unit(1.0f, -0.1f), true},
        {"coming down", BallState::Moving, 0.01f, Unit(0.0f, -1.0f), true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        BallBoard field;
        const float floorY = field.container->WorldPosition().y;
        Ball* ball = field.AddBall(0.0f, floorY + row.height, row.direction, BallState::Waiting);
        // At this speed a single step is enough to carry the ball from 0.01 above the floor down
        // to it, so every row is settled by one Step.
        ball->SetNewSpeed(0.042f, 0);
        ball->SetState(row.state);
        field.flight.Step(*ball);
        if (row.lands) {
            EXPECT_EQ(ball->State(), BallState::Waiting);
            // The floor is the container's own height, so local y 0 is exactly on it. The ball
            // that started 0.01 below is lifted back to that line.
            EXPECT_EQ(ball->GetObject()->LocalPosition().y, 0.0f);
            // One landing has to be reported exactly once.
            ASSERT_EQ(field.context.grounded.size(), 1u);
            EXPECT_TRUE(field.context.fireStart) << "the next ball leaves at once";
        } else {
            EXPECT_EQ(ball->State(), BallState::Moving);
            EXPECT_GT(ball->GetObject()->LocalPosition().y, 0.0f);
            EXPECT_TRUE(field.context.grounded.empty());
        }
    }
}

}  // namespace
