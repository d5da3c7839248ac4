/*
 * Checks the contact rules one call at a time, without flying a ball. The first two tests feed
 * tables of vectors and names to the static corrections, which change the reflection in place. The
 * others place balls, bricks and items on a BallBoard, call the contact handler directly, and read
 * the counters that the context and board collect. Because nothing moves, the positions given
 * there don't affect the expected results.
 */
#include "ball/flight/BallContacts.h"

#include <gtest/gtest.h>

#include "tests/ball/BallBoard.h"

namespace {

using ball_testing::BallBoard;

TEST(BallContacts, CornerCorrectionMirrorsOnlyAcrossFromTheNormal) {
    struct Case {
        engine::Vec3 normal, reflection, direction, expected;
    };
    // With a vertical incoming line, mirroring only flips the sign of x, so (-0.6, -0.8) becomes
    // (0.6, -0.8) and the rows are easy to check by eye.
    const engine::Vec3 down(0.0f, -1.0f, 0.0f);
    const Case cases[] = {
        // An axis normal never changes the reflection.
        {{0.0f, 1.0f, 0.0f}, {0.6f, -0.8f, 0.0f}, down, {0.6f, -0.8f, 0.0f}},
        // Diagonal normal on the other side of the incoming line than the reflection: mirrored.
        {{0.7071f, 0.7071f, 0.0f}, {-0.6f, -0.8f, 0.0f}, down, {0.6f, -0.8f, 0.0f}},
        // Same side: kept.
        {{0.7071f, 0.7071f, 0.0f}, {0.6f, -0.8f, 0.0f}, down, {0.6f, -0.8f, 0.0f}},
        // Whole diagonal components count as an axis-like normal.
        {{1.0f, 1.0f, 0.0f}, {-0.6f, -0.8f, 0.0f}, down, {-0.6f, -0.8f, 0.0f}},
        // The other way round: normal clockwise of the incoming line, reflection anticlockwise.
        {{-0.7071f, 0.7071f, 0.0f}, {0.6f, -0.8f, 0.0f}, down, {-0.6f, -0.8f, 0.0f}},
        // Each axis normal with the reflection across the incoming line from it: still kept.
        {{1.0f, 0.0f, 0.0f}, {-0.6f, -0.8f, 0.0f}, down, {-0.6f, -0.8f, 0.0f}},
        {{-1.0f, 0.0f, 0.0f}, {0.6f, -0.8f, 0.0f}, down, {0.6f, -0.8f, 0.0f}},
        {{0.0f, 1.0f, 0.0f}, {-0.6f, -0.8f, 0.0f}, {0.6f, -0.8f, 0.0f}, {-0.6f, -0.8f, 0.0f}},
        {{0.0f, -1.0f, 0.0f}, {-0.6f, 0.8f, 0.0f}, {0.6f, 0.8f, 0.0f}, {-0.6f, 0.8f, 0.0f}},
    };
    for (const Case& row : cases) {
        // The correction writes to its argument, so each row works on a copy and the table stays
        // constant.
        engine::Vec3 reflection = row.reflection;
        BallContacts::CheckEdgeControl(row.normal, reflection, row.direction);
        EXPECT_NEAR(reflection.x, row.expected.x, 1e-6f);
        EXPECT_NEAR(reflection.y, row.expected.y, 1e-6f);
    }
}

// A small vertical part is raised to 0.03 with its sign kept, but only when this contact and one
// of the last two are both named "Sprite". Exactly 0 has no sign to keep and stays 0, and 0.035 is
// already steep enough.
TEST(BallContacts, FlatWallExitIsSteepenedAfterASecondWallSprite) {
    struct Case {
        const char* hitName;
        const char* lastName;
        const char* lastName2;
        float y, expected;
    };
    const Case cases[] = {
        {"Sprite", "Sprite", "", 0.02f, 0.03f},
        {"Sprite", "Sprite", "", -0.02f, -0.03f},
        {"Sprite", "Sprite", "", 0.0f, 0.0f},
        {"Sprite", "Sprite", "", 0.035f, 0.035f},
        {"Sprite", "Sprite", "", -0.035f, -0.035f},
        {"Sprite", "Brick0(Clone)", "", 0.02f, 0.02f},
        {"Other", "Sprite", "", 0.02f, 0.02f},
        // The wall sprite may be either of the two last contacts.
        {"Sprite", "Brick0(Clone)", "Sprite", 0.02f, 0.03f},
        {"Other", "Brick0(Clone)", "Sprite", 0.02f, 0.02f},
    };
    for (const Case& row : cases) {
        engine::Vec3 reflection(0.9f, row.y, 0.0f);
        BallContacts::CheckEdgeControl_wall(row.hitName, reflection, row.lastName, row.lastName2);
        EXPECT_FLOAT_EQ(reflection.y, row.expected)
            << row.hitName << " " << row.lastName << " " << row.lastName2 << " " << row.y;
    }
}

TEST(BallContacts, BrickHitCountsTheScreenAndPulsesAtTheLastBrick) {
    BallBoard field;
    // Set to the two bricks added below, so that the second one destroyed is also the last on the
    // screen.
    field.context.screenBricks = 2;
    field.context.gameTime = 30.0f;
    // The ball carries 5, and each hit takes that much: the strong brick goes from 8 to 3 and
    // survives, the weak one has only 3 and dies, and the second hit on the strong one finishes
    // it.
    Ball* ball = field.AddBall(0.0f, 0.0f, {0.0f, 1.0f, 0.0f}, BallState::Moving, 5);
    Brick* strong = field.AddBrick(0, 0.0f, 200.0f, 8);
    Brick* weak = field.AddBrick(0, 100.0f, 200.0f, 3);
    field.flight.Contacts().CheckHit(*ball, *strong);
    EXPECT_EQ(strong->GetHP(), 3);
    EXPECT_EQ(field.context.screenBricks, 2);
    field.flight.Contacts().CheckHit(*ball, *weak);
    EXPECT_TRUE(weak->IsDead());
    EXPECT_EQ(field.context.screenBricks, 1);
    field.flight.Contacts().CheckHit(*ball, *strong);
    EXPECT_EQ(field.context.screenBricks, 0);
    EXPECT_EQ(field.context.pulses, 1);
    // Each of the three hits plays the effect, while the score callback comes only for the two
    // bricks that die.
    EXPECT_EQ(field.context.damageEffects, 3);
    EXPECT_EQ(field.scored, 2);
    EXPECT_EQ(field.context.lastTouch, 30.0f);
}

TEST(BallContacts, ClosedTurnChangeBrickTakesNothingButStillCountsAsTouched) {
    BallBoard field;
    // Differs from the context's initial touch time of 10, so the last check can only pass if the
    // hit recorded the time.
    field.context.gameTime = 12.5f;
    Ball* ball = field.AddBall(0.0f, 0.0f, {0.0f, 1.0f, 0.0f}, BallState::Moving, 5);
    Brick* closed = field.AddBrick(0, 0.0f, 200.0f, 8);
    closed->brickType = static_cast<BrickType>(10);
    // With this type, a false changemode makes the hit cost nothing: the 5 carried by the ball
    // leaves all 8 points and no effect plays, yet the touch time still moves on.
    closed->changemode = false;
    field.flight.Contacts().CheckHit(*ball, *closed);
    EXPECT_EQ(closed->GetHP(), 8);
    EXPECT_EQ(field.context.damageEffects, 0);
    EXPECT_EQ(field.context.lastTouch, 12.5f);
}

TEST(BallContacts, ExtraBallItemGivesItsBallOnce) {
    BallBoard field;
    Ball* first = field.AddBall(0.0f, 0.0f, {0.0f, 1.0f, 0.0f});
    Ball* second = field.AddBall(0.0f, 0.0f, {0.0f, 1.0f, 0.0f});
    Item* extra = field.AddItem(ItemType::Ball, 0.0f, 100.0f);
    field.flight.Contacts().OnBallTouchItem(*first, *extra);
    // The second ball meets an item that has already been used up, so each count must stay at 1
    // instead of reaching 2.
    field.flight.Contacts().OnBallTouchItem(*second, *extra);
    EXPECT_EQ(field.context.arrived, 1);
    EXPECT_EQ(field.context.bonus, 1);
    EXPECT_EQ(field.context.markers, 1);
    // An extra ball is handled in full at the touch and isn't added to the list of touched items.
    EXPECT_TRUE(field.context.touched.empty());
}

}  // namespace
