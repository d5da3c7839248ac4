// Aiming on the real game scene: presses, the drag's angle, cancels and the hand-over to the volley.

#include <gtest/gtest.h>

#include <cmath>

#include "ball/guide/AimAngle.h"
#include "ball/Ball.h"
#include "ball/Character.h"
#include "board/pieces/Brick.h"
#include "core/stages/BrickType.h"
#include "tests/scene/AimSceneFixture.h"

namespace {

class AimControlTest : public AimSceneFixture {};

TEST_F(AimControlTest, AScriptedDragTurnsTheWeaponAndTheVolleyLeavesAlongTheLastFrame) {
    Game* game = BeginAiming();
    ASSERT_NE(game, nullptr);
    game->basicBallCount = 3;
    // Read before the drag, because both expected angles below are measured from this point to the
    // pointer.
    const engine::Vec3 weapon = game->aim.weapon->WorldPosition();
    input::ScriptedInput& script = world.Script();
    // The first frame that the next RunFrames call will run. Script times count from it, so
    // RunFrames(3) covers start to start + 2 and ends on the frame of the first move.
    const long long start = NextFrame();
    script.Press(start, Screen(0.0f, -200.0f));
    script.MoveTo(start + 2, Screen(-200.0f, -100.0f));
    script.MoveTo(start + 4, Screen(150.0f, 0.0f));
    script.Release(start + 6);

    world.RunFrames(3);
    EXPECT_TRUE(game->aim.isDragging);
    EXPECT_TRUE(game->aim.weapon->ActiveSelf());
    EXPECT_EQ(game->aim.character->GetState(), Character::State::Ready);
    // Design units are 1/640 world unit.
    const engine::Vec2 left(-200.0f / 640.0f, -100.0f / 640.0f);
    EXPECT_NEAR(game->aim.weapon->WorldRotation(),
                AimAngle::Clamp(AimAngle::OfVector({left.x - weapon.x, left.y - weapon.y})), 1e-3f);

    world.RunFrames(2);
    // The point reached at start + 4 is the last one before the release, so its angle must show on
    // the weapon now and in the first ball's direction later.
    const float lastAngle = AimAngle::Clamp(AimAngle::OfVector({150.0f / 640.0f - weapon.x, 0.0f - weapon.y}));
    EXPECT_NEAR(game->aim.weapon->WorldRotation(), lastAngle, 1e-3f);
    EXPECT_FALSE(game->ballthunderbtn->IsEnabled());

    // Two frames remain until the release at start + 6. Stopping at the first fired ball reads its
    // direction before later frames can change it.
    ASSERT_TRUE(RunUntil([game] { return !game->volley.firedBalls.empty(); }, 10));
    EXPECT_FALSE(game->aim.weapon->ActiveSelf());
    const engine::Vec3 expected = AimAngle::Direction(lastAngle);
    const Ball* first = game->volley.firedBalls.front().Get();
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(first->Direction().x, expected.x, 1e-5f);
    EXPECT_NEAR(first->Direction().y, expected.y, 1e-5f);
}

// A press on the aim bar sets both flags, isDragging and isDraggingBar; a press on the board sets
// only the first. A blocked press sets neither.
TEST_F(AimControlTest, PressesStartADragOnlyWhereAndWhenTheAimIsOpen) {
    struct Row {
        const char* what;
        engine::Vec2 at;  // design units
        bool booster, dropIn, itemBarHidden;
        bool dragging, onBar;
    };
    const Row rows[] = {
        {"board band", {0.0f, -200.0f}, false, false, false, true, false},
        {"board band while a booster runs", {0.0f, -200.0f}, true, false, false, false, false},
        {"board band during the start drop-in", {0.0f, -200.0f}, false, true, false, false, false},
        {"aim bar", {150.0f, -600.0f}, false, false, false, true, true},
        {"aim bar while the item bar is hidden", {150.0f, -600.0f}, false, false, true, false, false},
        {"above the board", {0.0f, 300.0f}, false, false, false, false, false},
    };
    // BeginAiming loads the scene again for each row, so the flags set for one row do not reach
    // the next. They are set after it returns, as it first plays the start sequence through to the
    // aim.
    for (const Row& row : rows) {
        Game* game = BeginAiming();
        ASSERT_NE(game, nullptr) << row.what;
        game->isitem = row.booster;
        game->board.m_startblockanditem_start = row.dropIn;
        game->btngroup1->SetActive(!row.itemBarHidden);
        world.Script().Press(NextFrame(), Screen(row.at.x, row.at.y));
        world.RunFrames(1);
        EXPECT_EQ(game->aim.isDragging, row.dragging) << row.what;
        EXPECT_EQ(game->aim.isDraggingBar, row.onBar) << row.what;
        // Ends the press before the next row, since the scripted input belongs to the fixture's
        // engine and is shared by all rows.
        world.Script().Release(NextFrame());
        world.RunFrames(1);
    }
}

TEST_F(AimControlTest, LeavingTheBandCancelsTheAimAndNothingIsFired) {
    struct Row {
        const char* what;
        engine::Vec2 from, to;
        bool onBar;
    };
    // Each path ends outside the band where its drag began. The bar drag climbs from -600 to -300
    // and must end there, not carry on as a board drag.
    const Row rows[] = {
        {"board drag above the top wall", {0.0f, -200.0f}, {0.0f, 200.0f}, false},
        {"bar drag above the bar", {150.0f, -600.0f}, {150.0f, -300.0f}, true},
    };
    for (const Row& row : rows) {
        Game* game = BeginAiming();
        ASSERT_NE(game, nullptr) << row.what;
        const long long start = NextFrame();
        world.Script().Press(start, Screen(row.from.x, row.from.y));
        world.Script().MoveTo(start + 2, Screen(row.to.x, row.to.y));
        // Runs start and start + 1, so the drag is still on; the move out at start + 2 falls in
        // the next two frames.
        world.RunFrames(2);
        ASSERT_TRUE(game->aim.isDragging) << row.what;
        world.RunFrames(2);
        EXPECT_FALSE(game->aim.isDragging) << row.what;
        EXPECT_FALSE(game->aim.weapon->ActiveSelf()) << row.what;
        EXPECT_EQ(game->state, Game::State::Control) << row.what;
        EXPECT_TRUE(game->ballthunderbtn->IsEnabled()) << row.what;
        if (row.onBar) {
            EXPECT_NEAR(game->aim.boardbarangle->GetObject()->WorldPosition().x, 0.0f, 1e-6f) << "the handle goes back";
        }
        // The release comes after the cancel, at start + 5, and the five frames below run past it.
        // A cancelled aim must not fire when the finger finally lifts.
        world.Script().Release(start + 5);
        world.RunFrames(5);
        EXPECT_EQ(game->volley._GameFireState, GameFireType::None) << row.what;
        EXPECT_TRUE(game->volley.firedBalls.empty()) << row.what;
    }
}

TEST_F(AimControlTest, OnTheBarTheAngleFollowsTheHandleAndTheHandleStaysOnTheBar) {
    Game* game = BeginAiming();
    ASSERT_NE(game, nullptr);
    // Half the bar's length in world units, taken from its right corner; the handle's x may not go
    // beyond this on either side.
    const float half = std::fabs(game->aim.dragpositionRightTop.x);
    const long long start = NextFrame();
    world.Script().Press(start, Screen(0.0f, -600.0f));
    world.Script().MoveTo(start + 2, Screen(-700.0f, -600.0f));  // beyond the left end
    world.RunFrames(3);
    ASSERT_TRUE(game->aim.isDraggingBar);
    // The handle stops at the left end although the pointer is further out, and that end stands
    // for 85 degrees. Left is positive, and the middle of the bar gives 0.
    EXPECT_NEAR(game->aim.weapon->WorldRotation(), 85.0f, 1e-4f);
    EXPECT_NEAR(game->aim.boardbarangle->GetObject()->WorldPosition().x, -half, 1e-6f);
    world.Script().MoveTo(start + 4, Screen(0.0f, -600.0f));
    world.RunFrames(2);
    EXPECT_NEAR(game->aim.weapon->WorldRotation(), 0.0f, 1e-4f);
    world.Script().Release(start + 6);
    // Runs start + 5 and start + 6, so the release is handled in the last of them. By then the
    // handle is back in the middle and the volley has started, unlike after a cancel.
    world.RunFrames(2);
    EXPECT_NEAR(game->aim.boardbarangle->GetObject()->WorldPosition().x, 0.0f, 1e-6f);
    EXPECT_NE(game->volley._GameFireState, GameFireType::None);
}

}  // namespace

namespace {

class AimBoardTest : public AimSceneFixture {};

// Entering Control looks at the pieces on the board: with nothing breakable left there is nothing
// to aim at, and the state moves on to Ready by itself.
TEST_F(AimBoardTest, ABoardOfUnbreakablePiecesGoesToReadyWithoutAPress) {
    Game* game = BeginAiming();
    ASSERT_NE(game, nullptr);
    // Take the stage's bricks off the board (kept aside, out of both containers).
    engine::Object* aside = engine::CreateObject("Aside");
    while (game->board.brickContainer->ChildCount() > 0) game->board.brickContainer->Child(0)->SetParent(aside);
    while (game->board.wallContainer->ChildCount() > 0) game->board.wallContainer->Child(0)->SetParent(aside);

    struct Row {
        BrickType fixedKind;
        Game::State expected;
    };
    // Both pieces go into the wall container, so only the brick type can make the difference
    // between the two results.
    for (const Row& row : {Row{BrickType::NMNormal_ND, Game::State::Ready}, Row{BrickType::Normal, Game::State::Control}}) {
        engine::Object* fixed = engine::CreateObject("block_fixed", game->board.wallContainer.Get());
        fixed->AddComponent<Brick>()->brickType = row.fixedKind;
        // The state is checked with no frame run in between, so the step on to Ready has to happen
        // inside this call.
        game->ChangeState(Game::State::Control);
        EXPECT_EQ(game->state, row.expected) << static_cast<int>(row.fixedKind);
        // Takes the piece off the board again, so that the next row's piece is the only one there.
        fixed->SetParent(aside);
    }
}

}  // namespace
