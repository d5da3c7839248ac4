// The swap from the item bar to the in-flight bar: the item buttons stop taking clicks at once, the
// item bar folds away and the in-flight bar unfolds in its place; a second swap while one runs, or
// one asked for under the no-click cover, changes nothing.

#include <gtest/gtest.h>

#include "platform/ui/Collider.h"
#include "tests/scene/AimSceneFixture.h"

namespace {

class InFlightBarSwapTest : public AimSceneFixture {
protected:
    static bool AnyItemClickable(const Game& game) {
        for (const ui::Collider* button : {game.ballthunderbtn.Get(), game.ballplusbtn.Get(), game.ballplusbtn_ad.Get(),
                                           game.linedestroy_btn.Get()}) {
            if (button != nullptr && button->IsEnabled()) return true;
        }
        return false;
    }
};

TEST_F(InFlightBarSwapTest, TheItemBarFoldsAwayAndTheInFlightBarTakesItsPlace) {
    Game* game = BeginAiming();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->btngroup1->ActiveSelf());
    ASSERT_TRUE(AnyItemClickable(*game));

    game->ChangeBtnGroup1();
    EXPECT_TRUE(game->ischangebtnplay_1to2);
    EXPECT_FALSE(AnyItemClickable(*game));
    // A second press while the first swap runs is not a second swap.
    const engine::RoutineHandle second = game->StartRoutine(game->ChangeBtnPlay1());
    EXPECT_FALSE(second.IsRunning());
    world.RunFrames(3);
    EXPECT_TRUE(game->btngroup1->ActiveSelf()) << "still folding";

    ASSERT_TRUE(RunUntil([game] { return !game->ischangebtnplay_1to2; }, 120));
    EXPECT_FALSE(game->btngroup1->ActiveSelf());
    EXPECT_TRUE(game->btngroup2->ActiveSelf());
    EXPECT_EQ(game->btngroup2->LocalScale(), engine::Vec3::One());
    EXPECT_FALSE(AnyItemClickable(*game)) << "the item buttons wait for the swap back";

    // And back at the end of the turn, where they take clicks again.
    game->StartRoutine(game->ChangeBtnPlay2());
    ASSERT_TRUE(RunUntil([game] { return !game->ischangebtnplay_2to1; }, 120));
    EXPECT_TRUE(game->btngroup1->ActiveSelf());
    EXPECT_TRUE(AnyItemClickable(*game));
}

TEST_F(InFlightBarSwapTest, UnderTheNoClickCoverTheBarsStay) {
    Game* game = BeginAiming();
    ASSERT_NE(game, nullptr);
    game->noclickobj->SetActive(true);
    game->ChangeBtnGroup1();
    world.RunFrames(60);
    EXPECT_FALSE(game->ischangebtnplay_1to2);
    EXPECT_TRUE(game->btngroup1->ActiveSelf());
    EXPECT_FALSE(game->btngroup2->ActiveSelf());
    EXPECT_TRUE(AnyItemClickable(*game));
}

}  // namespace
