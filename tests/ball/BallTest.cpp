/*
 * Checks how a ball picks its sprite, hides until it flies, and moves to a set target. Each test
 * builds its own BallBoard and calls the ball's setters. It then drives the ball with the flight's
 * Step or, for homing, the ball's own StepHoming, and reads the outcome from the ball and the
 * board's context.
 */
#include "ball/Ball.h"

#include <gtest/gtest.h>

#include "tests/ball/BallBoard.h"

namespace {

using ball_testing::BallBoard;

TEST(Ball, SpriteShowsSkinAndCarriedCount) {
    struct Case {
        int code, fireType;
        const char* sprite;
    };
    // The tens digit of the code picks the letter, 1 to 5 giving A to E, while fireType sets the
    // number: 3 stays 3, 7 and 50 give 5, 0 and 51 give 1. Codes 0, 2 and 6 give plain ball_1 for
    // the fireTypes paired with them.
    const Case cases[] = {{34, 7, "ball_C_5"}, {2, 1, "ball_1"}, {15, 3, "ball_A_3"}, {25, 0, "ball_B_1"},
                          {45, 51, "ball_D_1"}, {55, 50, "ball_E_5"}, {6, 3, "ball_1"}, {0, 4, "ball_1"}};
    for (const Case& row : cases) EXPECT_EQ(Ball::SpriteNameOf(row.code, row.fireType), row.sprite) << row.code;
}

TEST(Ball, StartBallIsHiddenUntilItsFirstFlightStep) {
    BallBoard field;
    Ball* ball = field.AddBall(0.0f, 0.0f, {0.0f, 1.0f, 0.0f}, BallState::Waiting);
    ball->Initialize(BallType::Normal, 0.0f, 1, 34, 7, true, false);
    EXPECT_EQ(ball->GetObject()->LocalScale(), engine::Vec3::Zero());
    ball->SetNewSpeed(0.042f, 0);
    field.flight.Step(*ball);
    EXPECT_EQ(ball->GetObject()->LocalScale(), engine::Vec3::One());
    // Code 34 with fireType 7, as passed to Initialize and as in the first row of the sprite
    // table.
    EXPECT_EQ(ball->GetSpriteName(), "ball_C_5");
    EXPECT_EQ(ball->m_sprite->Width(), 36.0f);
    EXPECT_EQ(field.context.waitingScales, 1);
}

TEST(Ball, InvalidCodeLeavesScaleAndSizeAlone) {
    BallBoard field;
    Ball* ball = field.AddBall(0.0f, 0.0f, {0.0f, 1.0f, 0.0f}, BallState::Waiting);
    // Marker values: code 34 zeroes the scale in the test above, so a surviving 2 shows that code
    // 6 skips that step.
    ball->GetObject()->SetLocalScale(engine::Vec3(2.0f, 2.0f, 1.0f));
    ball->m_changescale = 1.0f;
    ball->Initialize(BallType::Normal, 0.0f, 1, 6, 1, true, false);
    EXPECT_EQ(ball->GetObject()->LocalScale(), engine::Vec3(2.0f, 2.0f, 1.0f));
    EXPECT_EQ(ball->m_changescale, 1.0f);
    EXPECT_EQ(ball->State(), BallState::Waiting);
}

TEST(Ball, SlideStartsOnlyFromMovingOrWaiting) {
    BallBoard field;
    Ball* ball = field.AddBall(0.0f, 0.0f, {0.0f, 1.0f, 0.0f});
    // Waiting, the other accepting state, is where the next test starts its slide.
    for (BallState state : {BallState::MovingStart, BallState::Sliding, BallState::WaitDelete, BallState::Moving}) {
        ball->SetState(state);
        ball->SetTargetPosition({0.3f, 0.0f, 0.0f}, 5.0f);
        bool accepted = state == BallState::Moving;
        EXPECT_EQ(ball->State(), accepted ? BallState::Sliding : state) << static_cast<int>(state);
    }
}

TEST(Ball, SlideWaitsOnFramesWithoutTimeThenArrives) {
    BallBoard field;
    Ball* ball = field.AddBall(0.0f, -0.5f, {0.0f, 1.0f, 0.0f}, BallState::Waiting);
    ball->SetTargetPosition({0.2f, -0.5f, 0.0f}, 7.0f);
    field.context.frameTime = 0.0f;
    field.flight.Step(*ball);
    EXPECT_EQ(ball->GetObject()->WorldPosition(), engine::Vec3(0.0f, -0.5f, 0.0f));
    field.context.frameTime = 1.0f / 60.0f;
    // The cap of 600 frames, ten seconds at 1/60, turns a slide that never arrives into a failed
    // assertion instead of a hang.
    for (int frame = 0; frame < 600 && field.context.arrivals.empty(); ++frame) field.flight.Step(*ball);
    ASSERT_EQ(field.context.arrivals.size(), 1u);
    EXPECT_EQ(ball->State(), BallState::Waiting);
    EXPECT_EQ(ball->GetObject()->LocalPosition().z, 7.0f);
    EXPECT_NEAR(ball->GetObject()->WorldPosition().x, 0.2f, 0.01f);
}

TEST(Ball, HomingFlightEndsOnlyAtTheTarget) {
    BallBoard field;
    Ball* ball = field.AddBall(0.3f, 0.2f, {0.0f, 1.0f, 0.0f});
    ball->SetTargetPosition_new({-0.2f, -0.5f, 0.0f}, 3.0f, true);
    EXPECT_EQ(ball->_state, 0);  // not in MovingForceStop: refused
    ball->ChangeMovingForceStop();
    ball->SetTargetPosition_new({-0.2f, -0.5f, 0.0f}, 3.0f, true);
    EXPECT_EQ(ball->State(), BallState::Sliding_Reset);
    // Counts only the steps that return false, so ending below 1000 proves that StepHoming
    // reported its arrival.
    int frames = 0;
    while (!ball->StepHoming(1.0f / 60.0f) && frames < 1000) ++frames;
    EXPECT_LT(frames, 1000);
    EXPECT_EQ(ball->_state, 0);
    // Measured in x and y alone, since z takes the depth of 3 given with the target.
    EXPECT_LE(engine::Distance(ball->GetObject()->WorldPosition().XY(), engine::Vec2(-0.2f, -0.5f)), 1e-4f);
    EXPECT_EQ(ball->GetObject()->LocalPosition().z, 3.0f);
}

}  // namespace
