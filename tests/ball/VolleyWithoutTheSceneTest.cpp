// The volley on its own, connected to a fake controller: the ball size applied from the size class
// table, and the landing's asks of the controller.

#include <gtest/gtest.h>

#include "ball/Ball.h"
#include "ball/BallSizeClass.h"
#include "core/profile/Account.h"
#include "platform/engine/Object.h"
#include "tests/ball/FakeVolleyGame.h"

namespace {

using ball_testing::FakeVolleyGame;

TEST(VolleyWithoutTheSceneTest, ABallCodeAppliesTheRowOfItsSizeClass) {
    struct Row {
        int ballCode;
        int sizeClass;  // 0: not a valid code
    };
    // In the valid rows the class is the last digit of the code, so 23 belongs to class 3. Codes 6
    // and 40 have no class.
    for (const Row& row : {Row{1, 1}, Row{12, 2}, Row{23, 3}, Row{34, 4}, Row{55, 5}, Row{6, 0}, Row{40, 0}}) {
        SCOPED_TRACE(row.ballCode);
        FakeVolleyGame game;
        game.context.heightFactor = 1.25f;
        game.context.guideLine = engine::CreateObject("TargetLine", game.field.board);
        // The profile of this game's engine.
        Account::Instance()->m_use_millile = row.ballCode;
        // An untouched volley supplies the values that must still stand after a code without a
        // class.
        const Volley before;
        game.volley.ChangeBallSize();
        // The code is taken over even when it has no class; just the sizes and the launch line are
        // left alone then.
        EXPECT_EQ(game.volley.m_defaultballsize, row.ballCode);
        const BallSizeClass* sizeClass = BallSizeClass::Of(row.sizeClass);
        if (sizeClass == nullptr) {
            EXPECT_EQ(game.volley.BALL_RADIUS, before.BALL_RADIUS);
            EXPECT_EQ(game.volley.BALL_FIRE_CYCLE, before.BALL_FIRE_CYCLE);
            EXPECT_EQ(game.volley.BALL_RADIUS_Check_Part_N0_4, before.BALL_RADIUS_Check_Part_N0_4);
            EXPECT_EQ(game.volley.ballContainer->LocalPosition().y, ball_testing::kFloor) << "the launch line stays";
            continue;
        }
        EXPECT_EQ(game.volley.BALL_RADIUS, sizeClass->radius);
        EXPECT_EQ(game.volley.BALL_FIRE_CYCLE, sizeClass->fireCycle);
        EXPECT_EQ(game.volley.BALL_RADIUS_Check_Part_N0_2, sizeClass->tolerances.n0_2);
        EXPECT_EQ(game.volley.BALL_RADIUS_Check_Part_N0_3, sizeClass->tolerances.n0_3);
        EXPECT_EQ(game.volley.BALL_RADIUS_Check_Part_N0_3_1, sizeClass->tolerances.n0_3_1);
        EXPECT_EQ(game.volley.BALL_RADIUS_Check_Part_N0_4, sizeClass->tolerances.n0_4);
        // The class's offset is stretched by the height factor set above: for class 4 that is -538
        // - 18 * 1.25 = -560.5. The guide line must move to the same height as the container, or
        // the aim would start beside the balls.
        const float launchY = -538.0f + static_cast<float>(sizeClass->containerYDiff) * 1.25f;
        EXPECT_EQ(game.volley.ballContainer->LocalPosition().y, launchY);
        EXPECT_EQ(game.context.guideLine->LocalPosition().y, launchY);
    }
}

// The test above takes its expected values from the table itself, so a changed number would pass
// there; the literals here catch it. Classes outside 1 to 5 give null, which callers must check.
TEST(VolleyWithoutTheSceneTest, TheSizeClassTableKeepsTheGamesValues) {
    const BallSizeClass& fourth = *BallSizeClass::Of(4);
    EXPECT_EQ(fourth.radius, 0.03125f);
    EXPECT_EQ(fourth.fireCycle, 0.11f);
    EXPECT_EQ(fourth.containerYDiff, -18);
    EXPECT_EQ(fourth.spriteSize, 36);
    EXPECT_EQ(Ball::SpriteSizeOf(5), 40);
    EXPECT_EQ(Ball::SizeCodeOf(1), 1.5f);
    EXPECT_EQ(BallSizeClass::Of(0), nullptr);
    EXPECT_EQ(BallSizeClass::Of(6), nullptr);
}

TEST(VolleyWithoutTheSceneTest, LandingsCountThroughTheControllerAndTheLastOneClosesTheCollect) {
    FakeVolleyGame game;
    // The two objects below carry 2 balls and 1 ball, so together they make up this count.
    game.context.balls = 3;
    const float floorY = game.field.container->WorldPosition().y;
    Ball* first = game.field.AddBall(0.1f, floorY, {0.0f, -1.0f, 0.0f}, BallState::Waiting, 2);
    // The landing is reported directly, without a flight. The first lander stays where it is and
    // becomes the target of the later ones, so its balls count as arrived at once.
    game.volley.OnBallTouchGround(first);
    EXPECT_EQ(game.volley.firstFallenBall.Get(), first);
    EXPECT_EQ(game.context.arrived, 2);
    EXPECT_EQ(game.context.arrivedCountsShown, 1);
    ASSERT_EQ(game.context.badgesShownAt.size(), 1u);
    // One world unit is 640 board units, so x 0.1 gives 64.
    EXPECT_FLOAT_EQ(game.context.badgesShownAt[0], 0.1f * 640.0f) << "the badge stands at the lander's board x";
    EXPECT_TRUE(game.context.inFlightButtons.empty()) << "a ball is still in the air";

    Ball* second = game.field.AddBall(-0.2f, floorY, {0.0f, -1.0f, 0.0f}, BallState::Waiting, 1);
    game.volley.OnBallTouchGround(second);
    EXPECT_EQ(second->State(), BallState::Sliding) << "it slides to the first lander";
    EXPECT_EQ(game.context.arrived, 2) << "counted when it arrives";
    // Landed and arrived are separate counts: a ball counts as landed when it touches the ground,
    // but as arrived at the end of its slide, so here they stand at 3 and 2.
    EXPECT_EQ(game.context.landed, 3);
    ASSERT_EQ(game.context.inFlightButtons.size(), 1u);
    EXPECT_FALSE(game.context.inFlightButtons[0]) << "every ball down: no collect any more";

    // No frames run in this test, so the end of the slide is reported by hand. It brings the
    // arrived count to 2 + 1 = 3, and the ball is then marked for removal.
    game.volley.OnBallArrivedAtTargetPosition(second);
    EXPECT_EQ(game.context.arrived, 3);
    EXPECT_EQ(second->State(), BallState::WaitDelete);
}

}  // namespace
