// Volleys aimed at the side limit, on both boards: every ball lands and the turn comes back, however
// long the player took over the aim.

#include <gtest/gtest.h>

#include "ball/Ball.h"
#include "tests/scene/GameSceneFixture.h"

namespace {

class SideLimitVolleyTest : public GameSceneFixture {
protected:
    // `stagenum` begun and waiting for an aim (start sequence over, cover down).
    Game* BeginAiming(int stagenum) {
        Game* game = Begin(0, stagenum);
        if (game == nullptr) return nullptr;
        const bool ready = RunUntil(
            [game] {
                return game->state == Game::State::Control && game->m_playstart_ani_state == 0 &&
                       !(game->noclickobj && game->noclickobj->ActiveSelf());
            },
            1200);
        return ready ? game : nullptr;
    }

    // Every ball of the volley landed and the turn handed back: the volley has ended.
    bool VolleyEnds(Game& game) {
        return RunUntil([&game] { return game.state == Game::State::Ready; }, 3600);
    }
};

TEST_F(SideLimitVolleyTest, AVolleyAtEitherSideLimitEndsAfterALongAim) {
    for (int stagenum : {1, 2}) {
        for (float angle : {85.0f, 84.5f, 275.0f, 275.5f}) {
            SCOPED_TRACE(testing::Message() << "stage " << stagenum << ", angle " << angle);
            Game* game = BeginAiming(stagenum);
            ASSERT_NE(game, nullptr);
            world.RunFrames(300);  // five seconds over the aim, without a ball in the air
            ASSERT_EQ(game->state, Game::State::Control);
            game->aim.weapon->SetWorldRotation(angle);
            game->volley._GameFireState = GameFireType::Ready;
            world.RunFrames(1);
            ASSERT_FALSE(game->volley.firedBalls.empty());
            // Along the aim, not turned while it leaves the launcher.
            const Ball* first = game->volley.firedBalls.front().Get();
            ASSERT_NE(first, nullptr);
            EXPECT_GT(first->Direction().y, 0.08f);
            world.RunFrames(30);
            EXPECT_EQ(game->volley.firstFallenBall.Get(), nullptr) << "no ball is turned down right after it took off";
            EXPECT_TRUE(VolleyEnds(*game)) << "still in state " << static_cast<int>(game->state);
        }
    }
}

TEST_F(SideLimitVolleyTest, TheAimDraggedFarPastTheRightEdgeFiresAVolleyThatComesBack) {
    ASSERT_TRUE(world.Script().Load("200 press 360 400\n203 move 1000000000 400\n206 release\n"));
    Game* game = Begin(0, 1);
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(RunUntil([game] { return game->volley._GameFireState != GameFireType::None; }, 400));
    EXPECT_FLOAT_EQ(game->aim.weapon->WorldRotation(), 275.0f);
    EXPECT_TRUE(VolleyEnds(*game)) << "still in state " << static_cast<int>(game->state);
}

}  // namespace
