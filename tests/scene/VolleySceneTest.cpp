// The volley on the real game scene: release spacing, the waiting ball's look and the collect.

#include <gtest/gtest.h>

#include "ball/Ball.h"
#include "ball/Character.h"
#include "core/time/TimeManager.h"
#include "platform/engine/Time.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TestApi.h"
#include "tests/scene/AimSceneFixture.h"

namespace {

class VolleySceneTest : public AimSceneFixture {
protected:
    // Fires straight up with `balls` balls from the aim.
    void FireUp(Game& game, int balls) {
        // Only arms the volley: the first ball leaves in the next frame the caller runs. The game
        // should already be in Control, and a weapon rotation of 0 means straight up.
        game.basicBallCount = balls;
        game.aim.weapon->SetWorldRotation(0.0f);
        game.volley._GameFireState = GameFireType::Ready;
    }
};

// Counting frames from the start, balls leave on frames 1, 4 and 7. The check after frame 3 proves
// that the second does not come early.
TEST_F(VolleySceneTest, EachBallLeavesOnTheThirdStepOfTheOneBeforeItInEverySizeClass) {
    Game* game = BeginAiming();
    ASSERT_NE(game, nullptr);
    for (int ballCode : {1, 12, 23, 34, 55}) {
        // From the second code on, this waits out the previous volley, which must hand the turn
        // back before another can be armed.
        ASSERT_TRUE(RunUntil([game] { return game->state == Game::State::Control && !game->aim.isDragging; })) << ballCode;
        Account::Instance()->m_use_millile = ballCode;
        // Applies the code just written to the account, so it has to come before the volley is
        // armed.
        game->ChangeBallSize();
        FireUp(*game, 3);
        world.RunFrames(1);  // the volley starts: the first object leaves
        ASSERT_EQ(game->volley.fireballcount_1, 1) << ballCode;
        world.RunFrames(2);
        EXPECT_EQ(game->volley.fireballcount_1, 1) << ballCode << ": two steps are not enough";
        world.RunFrames(1);
        EXPECT_EQ(game->volley.fireballcount_1, 2) << ballCode << ": the third step releases the next";
        world.RunFrames(3);
        EXPECT_EQ(game->volley.fireballcount_1, 3) << ballCode;
    }
    // The account is reached through a shared instance, so the code goes back to 1 once the loop
    // is done.
    Account::Instance()->m_use_millile = 1;
}

TEST_F(VolleySceneTest, TheWaitingBallShowsTheNextObjectsLoad) {
    Game* game = BeginAiming();
    ASSERT_NE(game, nullptr);
    // That makes 100 objects for 102 balls: 2 x 2 + 98 x 1 = 102.
    FireUp(*game, 102);  // 2 objects of 2 balls first, then 98 of 1
    world.RunFrames(1);
    EXPECT_EQ(game->volley.firedBalls.front()->ballattackpoint(), 2);
    ui::Sprite* waiting = game->volley.waitingBall->m_sprite.Get();
    ASSERT_NE(waiting, nullptr);
    // The first object has already left, so the waiting ball stands for the second, which also
    // carries 2.
    EXPECT_EQ(waiting->SpriteName(), "ball_2");
    // Frame 4 releases the second object, and the waiting ball changes to the load of the third,
    // which is 1.
    world.RunFrames(3);
    ASSERT_EQ(game->volley.fireballcount_1, 2);
    EXPECT_EQ(game->volley.firedBalls[1]->ballattackpoint(), 2);
    EXPECT_EQ(waiting->SpriteName(), "ball_1");
    EXPECT_EQ(game->volley.firecount_1, 100);
}

TEST_F(VolleySceneTest, ACollectWhileBallsLeaveStopsTheVolleyAndBringsEveryBallHome) {
    Game* game = BeginAiming();
    ASSERT_NE(game, nullptr);
    // Read before firing, as the value to compare with once the volley is over.
    const engine::Vec3 launch = game->volley.before_firepos;
    FireUp(*game, 20);
    // At one ball every three frames, ten frames release four (on frames 1, 4, 7 and 10), so most
    // of the 20 are still to come when the collect is pressed.
    world.RunFrames(10);
    const int madeBefore = game->volley.fireballcount_1;
    ASSERT_GT(madeBefore, 1);
    ASSERT_EQ(game->volley.firstFallenBall.Get(), nullptr) << "nothing has landed yet";
    game->BallReset();
    EXPECT_TRUE(game->isresetclick);
    world.RunFrames(1);
    // One release may still go through in the frame after the collect, so the final count is taken
    // only after this frame.
    EXPECT_LE(game->volley.fireballcount_1, madeBefore + 1);
    const int made = game->volley.fireballcount_1;
    ASSERT_TRUE(RunUntil([game] { return game->state == Game::State::Waiting; }, 10));
    // Waiting ends when the balls are back; the container must then be empty.
    ASSERT_TRUE(RunUntil([game] { return game->state != Game::State::Waiting; }, 1200));
    EXPECT_EQ(game->volley.fireballcount_1, made) << "no ball leaves after the collect";
    // Nothing had landed: the launch position of this volley is the next launch point.
    EXPECT_FLOAT_EQ(game->aim.character->GetObject()->WorldPosition().x, launch.x);
    EXPECT_EQ(game->aim.character->GetState(), Character::State::Idle);
    EXPECT_EQ(game->volley.ballContainer->ChildCount(), 0);
}

TEST_F(VolleySceneTest, TheSpeedUpButtonRaisesTheTimeScaleButNotTheStepping) {
    Game* game = BeginAiming();
    ASSERT_NE(game, nullptr);
    FireUp(*game, 5);
    // Two frames in, only the first of five balls has left, so the button is pressed during
    // firing.
    world.RunFrames(2);
    game->BallAccelBoost();
    EXPECT_TRUE(game->volley.isaccelboost);
    EXPECT_TRUE(game->volley.acceliconobj->ActiveSelf());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.5f);
    ASSERT_TRUE(RunUntil([game] { return game->state == Game::State::Waiting; }, 200));
    EXPECT_FALSE(game->volley.isaccel) << "the automatic timer is not armed after the button";
    EXPECT_FALSE(game->volley.isballaccelon);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.5f) << "the end of firing keeps the button's speed-up";
    // The boost lasts through the flight and is dropped only when the turn moves on.
    ASSERT_TRUE(RunUntil([game] { return game->state != Game::State::Waiting; }, 1200));
    EXPECT_FALSE(game->volley.isaccelboost);
    // A paused game counts as scale 0 here, so the check also requires that time is running.
    EXPECT_FLOAT_EQ(TimeManager::Instance()->IsPaused() ? 0.0f : engine::Time::TimeScale(), 1.0f);
}

TEST_F(VolleySceneTest, TheInFlightBarsSpeedUpButtonSpeedsTheVolleyUp) {
    Game* game = BeginAiming();
    ASSERT_NE(game, nullptr);
    const char* button = "UI Root/Panel_Game/Anchor_Center/Background/BackgroundAni/BackgroundPanel/Btn2/BallAccel";
    EXPECT_FALSE(ui::Click(button)) << "the in-flight bar is hidden while aiming";
    FireUp(*game, 5);
    // The bar that holds the button becomes active only after firing has begun, and a click on a
    // hidden button returns false.
    ASSERT_TRUE(RunUntil([game] { return game->btngroup2->ActiveInHierarchy(); }, 60));
    ASSERT_TRUE(ui::Click(button));
    EXPECT_TRUE(game->volley.isaccelboost);
    EXPECT_TRUE(game->volley.acceliconobj->ActiveSelf());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.5f);
}

}  // namespace
