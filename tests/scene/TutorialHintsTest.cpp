// The hints of the first stages: the aiming guide toward each stage's target, gone once the player
// fires, and the finger on the ball-collect button after the speed-up has been up a while.

#include <gtest/gtest.h>

#include "ball/guide/AimAngle.h"
#include "platform/engine/Object.h"
#include "platform/ui/Collider.h"
#include "platform/ui/Widget.h"
#include "tests/scene/AimSceneFixture.h"

namespace {

class TutorialHintsTest : public AimSceneFixture {
protected:
    static float LineHeight(const Game& game) {
        return game._tutorialguile_target_line->GetComponent<ui::Widget>()->Height();
    }
};

TEST_F(TutorialHintsTest, TheGuidePointsAtTheStagesTargetAndReusesItsObjects) {
    Game* game = BeginAiming();
    ASSERT_NE(game, nullptr);
    // Stage 1 began with its guide up, the mark on its marker and the line on the pivot.
    ASSERT_TRUE(game->_tutorialguile_state);
    engine::Object* target = game->_tutorialguile_target.Get();
    engine::Object* line = game->_tutorialguile_target_line.Get();
    ASSERT_NE(target, nullptr);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(target->Parent(), game->_tutorialguide_stage[0].Get());
    EXPECT_EQ(line->Parent(), game->_turorialguild_line_Angle.Get());
    EXPECT_TRUE(target->ActiveInHierarchy());

    // Stage 3's marker up and right of the pivot by (0.3, 0.4) world units: 0.5 away.
    engine::Object* pivot = game->_turorialguild_line_Angle.Get();
    engine::Object* marker = game->_tutorialguide_stage[2].Get();
    marker->SetWorldPosition(pivot->WorldPosition() + engine::Vec3{-0.3f, 0.4f, 0.0f});
    game->aim.muzzleDotScaleFactor = 2151.0f;
    struct Row {
        float fY;
        float height;  // trunc(0.5 x 2151 (x fY below 1) - 65)
    };
    for (const Row& row : {Row{0.9f, 902.0f}, Row{1.0f, 1010.0f}, Row{1.2f, 1010.0f}}) {
        game->fY = row.fY;
        game->StartTutorialGuide(3);
        EXPECT_EQ(game->_tutorialguile_target.Get(), target) << row.fY;
        EXPECT_EQ(game->_tutorialguile_target_line.Get(), line) << row.fY;
        EXPECT_EQ(target->Parent(), marker) << row.fY;
        EXPECT_EQ(pivot->ChildCount(), 1) << row.fY << ": one line";
        EXPECT_EQ(LineHeight(*game), row.height) << row.fY;
        // Up and to the left: 36.87 degrees counter-clockwise from straight up.
        EXPECT_NEAR(pivot->LocalRotation(), 36.8699f, 0.01f) << row.fY;
        EXPECT_NEAR(AimAngle::Direction(pivot->LocalRotation()).x, -0.6f, 1e-4f);
    }
    // Only stages 1 to 10 have a guide.
    game->fY = 1.0f;
    game->StartTutorialGuide(11);
    EXPECT_EQ(target->Parent(), marker);

    // The first shot takes the guide away.
    const long long start = NextFrame();
    world.Script().Press(start, Screen(0.0f, -200.0f));
    world.Script().MoveTo(start + 2, Screen(-150.0f, -100.0f));
    world.Script().Release(start + 4);
    ASSERT_TRUE(RunUntil([game] { return game->state == Game::State::Waiting; }, 300));
    EXPECT_FALSE(target->ActiveSelf());
    EXPECT_FALSE(line->ActiveSelf());
}

TEST_F(TutorialHintsTest, TheFingerComesAfterTheSpeedUpHintDelayAndGoesAtTheNextReady) {
    Game* game = BeginAiming();
    ASSERT_NE(game, nullptr);
    game->volley.acceliconobj->SetActive(true);
    world.RunFrames(110);  // 1.83 s: not yet
    EXPECT_EQ(game->_fingerobj_return.Get(), nullptr);
    world.RunFrames(14);
    engine::Object* finger = game->_fingerobj_return.Get();
    ASSERT_NE(finger, nullptr);
    EXPECT_TRUE(finger->ActiveSelf());
    EXPECT_EQ(finger->Parent(), game->ballresetBtn->GetObject());

    game->volley.acceliconobj->SetActive(false);
    game->ChangeState(Game::State::Ready);
    ASSERT_TRUE(RunUntil([game] { return game->state == Game::State::Control; }));
    EXPECT_FALSE(finger->ActiveSelf());
    EXPECT_FALSE(game->_fingerobj_return_state);
    EXPECT_EQ(game->_fingerobj_return_starttime, 0.0f);

    // Shown again: the same finger.
    game->volley.acceliconobj->SetActive(true);
    world.RunFrames(125);
    EXPECT_EQ(game->_fingerobj_return.Get(), finger);
    EXPECT_TRUE(finger->ActiveSelf());
    EXPECT_EQ(game->ballresetBtn->GetObject()->ChildCount(), 1 + 1) << "the icon and one finger";
}

}  // namespace
