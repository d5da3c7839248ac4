// Landing and gathering on the real game scene.

#include <gtest/gtest.h>

#include "ball/Ball.h"
#include "ball/Character.h"
#include "board/pools/GameUnitFactory.h"
#include "tests/scene/AimSceneFixture.h"

namespace {

// Puts balls on the real game scene as if they had just landed, then drives the landing and
// gathering steps by hand. Landed only creates a ball and lists it as fired; a test must still
// pass it to OnBallTouchGround, and the first ball passed fixes the launch point for the rest. One
// test follows the counts, labels and sliding of single landings, the other runs the whole Waiting
// state and checks where the figure ends up.
class GatherTest : public AimSceneFixture {
protected:
    // A landed ball object at local x under the ball container, carrying `carried` balls.
    Ball* Landed(Game& game, float localX, int carried = 1) {
        engine::Object* container = game.volley.ballContainer.Get();
        Ball* ball = GameUnitFactory::Instance()->CreateBall2<Ball>(container->WorldPosition(), 0.0f, container, false, 0, 0);
        ball->Initialize(BallType::Normal, 0.0f, 0, game.volley.m_defaultballsize, carried, false, false);
        ball->GetObject()->SetLocalPosition({localX, 0.0f, 0.0f});
        game.volley.firedBalls.emplace_back(ball);
        return ball;
    }
};

TEST_F(GatherTest, TheFirstLanderIsTheLaunchPointAndTheOthersStackOrSlideToIt) {
    Game* game = BeginAiming();
    ASSERT_NE(game, nullptr);
    // The collect button's limit: landings of 2, 1, 1 and 1 make 5 and leave it enabled, and the
    // next single ball makes 6.
    game->basicBallCount = 6;
    Ball* first = Landed(*game, 250.0f, 2);
    game->volley.OnBallTouchGround(first);
    EXPECT_EQ(game->volley.firstFallenBall.Get(), first);
    EXPECT_EQ(game->arrivedballcount, 2);
    EXPECT_EQ(game->ballCountText_L->Text(), "X2");
    EXPECT_TRUE(game->ballCountObj_L->ActiveSelf()) << "250 shows the left label";
    EXPECT_FALSE(game->ballCountObj_R->ActiveSelf());

    const float worldX = first->GetObject()->WorldPosition().x;
    struct Row {
        float offset;  // world x from the first lander
        bool stacked;
    };
    for (const Row& row : {Row{0.039f, true}, Row{0.05f, false}, Row{-0.2f, false}}) {
        Ball* ball = Landed(*game, 0.0f);
        engine::Vec3 at = first->GetObject()->WorldPosition();
        // Placed in world units, since the stacking distance is tested there: 0.039 stacks, 0.05
        // does not.
        at.x = worldX + row.offset;
        ball->GetObject()->SetWorldPosition(at);
        game->volley.OnBallTouchGround(ball);
        EXPECT_EQ(ball->State(), BallState::Sliding) << row.offset;
        // Exact comparison is intended: a stacked ball takes the first lander's x itself, while a
        // sliding one keeps its own x for now.
        EXPECT_EQ(ball->GetObject()->WorldPosition().x == worldX, row.stacked) << row.offset;
    }
    EXPECT_EQ(game->touchgroundcount, 5);
    EXPECT_TRUE(game->ballresetBtn->IsEnabled());
    game->volley.OnBallTouchGround(Landed(*game, -100.0f));
    EXPECT_FALSE(game->ballresetBtn->IsEnabled()) << "every ball down: no collect any more";

    // Touching the ground does not count as arriving. Only the first lander's 2 are in
    // arrivedballcount until this ball reaches the target, which makes 3.
    Ball* other = Landed(*game, 10.0f);
    game->volley.OnBallTouchGround(Landed(*game, 249.9f));
    game->volley.OnBallArrivedAtTargetPosition(other);
    EXPECT_EQ(other->State(), BallState::WaitDelete);
    EXPECT_EQ(game->arrivedballcount, 3);
}

TEST_F(GatherTest, TheFigureMovesToTheFirstLanderClampedToTheStrip) {
    struct Row {
        float landedX;   // in units of the strip's half-width
        float expected;  // likewise
    };
    Game* game = BeginAiming();
    ASSERT_NE(game, nullptr);
    for (const Row& row : {Row{0.5f, 0.5f}, Row{2.0f, 1.0f}, Row{-3.0f, -1.0f}}) {
        // The rounds share one game, so each must wait for the turn to come back to aiming.
        ASSERT_TRUE(RunUntil([game] { return game->state == Game::State::Control; })) << row.landedX;
        const float strip = game->aim.checkvalue_1f;
        const engine::Vec3 figure = game->aim.character->GetObject()->WorldPosition();
        Ball* first = Landed(*game, 0.0f);
        engine::Vec3 at = first->GetObject()->WorldPosition();
        // World x, so that the expected place does not depend on where the previous round left the
        // launcher.
        at.x = row.landedX * strip;
        first->GetObject()->SetWorldPosition(at);
        game->volley.OnBallTouchGround(first);
        game->ChangeState(Game::State::Waiting);
        ASSERT_TRUE(RunUntil([game] { return game->state != Game::State::Waiting; }, 600)) << row.landedX;
        const engine::Vec3 placed = game->aim.character->GetObject()->WorldPosition();
        EXPECT_FLOAT_EQ(placed.x, row.expected * strip) << row.landedX;
        EXPECT_FLOAT_EQ(placed.y, figure.y);
        EXPECT_EQ(game->aim.character->GetState(), Character::State::Idle);
        EXPECT_FLOAT_EQ(game->volley.dummyBall->GetObject()->WorldPosition().x, row.expected * strip);
        // Gathering must forget the old launch point, or the next round's first lander would not
        // set a new one.
        EXPECT_EQ(game->volley.firstFallenBall.Get(), nullptr);
        EXPECT_TRUE(game->volley.firedBalls.empty());
    }
}

}  // namespace
