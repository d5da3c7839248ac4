// What the player sees once a cancelled turn is back in his hands: the launcher ball at the launch
// point with the turn's count on its badge, and every rebuilt brick in the colour it had before the
// volley (its piece comes out of the pool in the look of whatever brick it was last).

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "ball/Ball.h"
#include "board/pieces/Brick.h"
#include "platform/ui/Sprite.h"
#include "tests/scene/BoosterSceneFixture.h"

namespace {

using Place = std::pair<int, int>;

// The body sprite of every shown brick, by its place on the board.
std::map<Place, std::string> BrickLooks(const Game& game) {
    std::map<Place, std::string> looks;
    for (const engine::Object* container : {game.board.brickContainer.Get(), game.board.wallContainer.Get()}) {
        for (int index = 0; index < container->ChildCount(); ++index) {
            const Brick* brick = container->Child(index)->GetComponent<Brick>();
            if (brick == nullptr || !brick->GetObject()->ActiveSelf() || !brick->rovivOprite) continue;
            const engine::Vec3 at = brick->GetObject()->LocalPosition();
            looks[{static_cast<int>(at.x), static_cast<int>(at.y)}] = brick->rovivOprite->SpriteName();
        }
    }
    return looks;
}

bool AnyBrickHit(const Game& game, const std::map<Place, std::string>& before) {
    return BrickLooks(game) != before;
}

class TurnCancelLookTest : public BoosterSceneFixture {
protected:
    // Aims up left from the launcher and lets go.
    void Fire() {
        const long long start = NextFrame();
        world.Script().Press(start, Screen(0.0f, -300.0f));
        world.Script().MoveTo(start + 5, Screen(-110.0f, -180.0f));
        world.Script().Release(start + 10);
    }

    // Cancels the flying volley once a brick has changed colour, and plays on to the next aim.
    void CancelOnceABrickIsHit(Game& game, const std::map<Place, std::string>& before) {
        const auto inFlight = [&game] {
            return game.state == Game::State::Waiting ||
                   (game.state == Game::State::Control && game.volley._GameFireState != GameFireType::None);
        };
        ASSERT_TRUE(RunUntil([&] { return inFlight() && AnyBrickHit(game, before); }, 600));
        game.BallReturn();
        ASSERT_TRUE(game.isballreturn);
        ASSERT_TRUE(RunUntil([&game] { return game.state == Game::State::Control && !game.isballreturn; }, 900));
        world.RunFrames(30);  // the badge's fade-in
    }

    static void ExpectLauncherShown(const Game& game, int balls) {
        const engine::Object* launcher = game.volley.dummyBall->GetObject();
        EXPECT_TRUE(launcher->ActiveInHierarchy());
        EXPECT_EQ(launcher->LocalScale().x, 1.0f) << "the launcher ball is drawn";
        EXPECT_FLOAT_EQ(launcher->WorldPosition().x, game.volley.before_firepos.x);
        EXPECT_FLOAT_EQ(launcher->WorldPosition().y, game.volley.before_firepos.y);
        const bool right = game.ballCountObj_R->ActiveSelf();
        const ui::Label& badge = right ? *game.ballCountText_R : *game.ballCountText_L;
        EXPECT_TRUE(badge.GetObject()->ActiveInHierarchy());
        EXPECT_EQ(badge.Text(), "X" + std::to_string(balls));
        EXPECT_FLOAT_EQ(badge.FinalAlpha(), 1.0f) << "the badge faded back in";
    }
};

TEST_F(TurnCancelLookTest, TheFirstTurnCancelledShowsTheLauncherItsCountAndTheBricksAsBefore) {
    Game* game = BeginAiming(2, 0, 1000);
    ASSERT_NE(game, nullptr);
    const std::map<Place, std::string> before = BrickLooks(*game);
    const int balls = game->basicBallCount;

    Fire();
    CancelOnceABrickIsHit(*game, before);
    EXPECT_EQ(BrickLooks(*game), before);
    EXPECT_EQ(game->basicBallCount, balls);
    ExpectLauncherShown(*game, balls);
}

TEST_F(TurnCancelLookTest, ABallCodeWithoutASizeStillShowsTheLauncherAfterTheCancelAndTheNextVolley) {
    // A profile may carry a ball code with no size (0, as an empty record has): the balls then keep
    // their first size, and the launcher ball must come back all the same.
    Account::Instance()->m_use_millile = 0;
    Game* game = BeginAiming(2, 0, 1000);
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->volley.m_defaultballsize, 0);
    const std::map<Place, std::string> before = BrickLooks(*game);
    const int balls = game->basicBallCount;

    Fire();
    CancelOnceABrickIsHit(*game, before);
    ExpectLauncherShown(*game, balls);

    // And after the replayed volley lands, where it landed.
    ASSERT_TRUE(PlayTheTurnOut(*game));
    ExpectLauncherShown(*game, game->basicBallCount);
}

}  // namespace
