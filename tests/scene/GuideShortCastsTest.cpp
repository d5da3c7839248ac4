// The aim guide's casts stop where the drawing is decided. Over thousands of seeded aims on real
// boards (the start boards of several stages, and the same boards after a few turns moved their
// lines down), the guide draws to the bit what it draws from casts that walk their whole length.

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "ball/guide/AimAngle.h"
#include "ball/guide/AimGuide.h"
#include "ball/Character.h"
#include "board/BoardLayout.h"
#include "play/SceneRefs.h"
#include "tests/ball/GuideDrawingExpectations.h"
#include "tests/scene/GameSceneFixture.h"

namespace {

using guide_testing::ExpectSameBits;
using guide_testing::ExpectSameDrawing;

constexpr int kAimsPerBoard = 1500;

class GuideShortCastsTest : public GameSceneFixture {
protected:
    // `stagenum` begun and waiting for an aim (start sequence over, cover down).
    Game* BeginAiming(int stagenum) {
        Game* game = Begin(0, stagenum);
        if (game == nullptr) return nullptr;
        return WaitForAim(*game) ? game : nullptr;
    }

    bool WaitForAim(Game& game) {
        return RunUntil(
            [&game] {
                return game.state == Game::State::Control && game.m_playstart_ani_state == 0 &&
                       !(game.noclickobj && game.noclickobj->ActiveSelf());
            },
            3600);
    }

    // One volley at `angle`, played until the next aim: the board's lines have moved down.
    bool PlayTurn(Game& game, float angle) {
        game.aim.weapon->SetWorldRotation(angle);
        game.volley._GameFireState = GameFireType::Ready;
        world.RunFrames(1);
        if (game.volley.firedBalls.empty()) return false;
        // Every ball lands and the turn comes back.
        if (!RunUntil([&game] { return game.state == Game::State::Ready; }, 3600)) return false;
        return WaitForAim(game);
    }

    static AimGuide::Values ValuesOf(const Game& game) { return game.aim.GuideValues(); }

    // Seeded aims from launchers across the floor, at angles across the whole aim range.
    void CompareAims(Game& game, std::mt19937& random) {
        AimGuide cut(physicsWorld);
        AimGuide whole(physicsWorld);
        whole.UseWholeCasts(true);
        auto unit = [&random] { return static_cast<float>(random() >> 8) / static_cast<float>(1u << 24); };
        const float floorHalfWidth = board_layout::kWallHalfWidth - 20.0f;
        int present = 0;
        for (int aim = 0; aim < kAimsPerBoard; ++aim) {
            const float launcherX = (unit() * 2.0f - 1.0f) * floorHalfWidth;
            // 0..85 on the left, 275..360 on the right.
            const float sweep = (unit() * 2.0f - 1.0f) * AimAngle::kLimit;
            const float angle = sweep >= 0.0f ? sweep : 360.0f + sweep;
            scene_refs::MoveToLocalX(game.aim.character->GetObject(), launcherX);
            scene_refs::MoveToLocalX(game.volley.ballContainer, launcherX);
            game.aim.weapon->SetWorldRotation(angle);
            const engine::Vec3 muzzle = game.aim.muzzle->WorldPosition();
            const engine::Vec3 lineStart = game.aim.muzzleDot->WorldPosition();
            const engine::Vec3 direction = AimAngle::Direction(angle);
            const AimGuide::Values values = ValuesOf(game);
            SCOPED_TRACE(testing::Message() << "launcher " << launcherX << ", angle " << angle);
            const AimGuide::Drawing fromCut = cut.Draw(muzzle, lineStart, direction, values);
            const AimGuide::Drawing fromWhole = whole.Draw(muzzle, lineStart, direction, values);
            ExpectSameDrawing(fromCut, fromWhole);
            EXPECT_EQ(cut.HasFirstCheckNormal(), whole.HasFirstCheckNormal());
            ExpectSameBits(cut.FirstCheckNormal(), whole.FirstCheckNormal(), "first check normal");
            if (fromWhole.present) ++present;
            if (HasFailure()) return;
        }
        EXPECT_GT(present, kAimsPerBoard / 2) << "most aims meet a brick or a wall";
    }
};

TEST_F(GuideShortCastsTest, DrawsWhatTheWholeCastsDrawOnRealBoards) {
    std::mt19937 random(20261227u);
    for (int stagenum : {1, 2, 21, 40}) {
        SCOPED_TRACE(testing::Message() << "stage " << stagenum);
        Game* game = BeginAiming(stagenum);
        ASSERT_NE(game, nullptr);
        game->aim.weapon->SetActive(true);
        {
            SCOPED_TRACE("start board");
            CompareAims(*game, random);
        }
        ASSERT_FALSE(HasFailure());
        for (float angle : {30.0f, 320.0f, 70.0f}) {
            SCOPED_TRACE(testing::Message() << "after a turn at " << angle);
            scene_refs::MoveToLocalX(game->aim.character->GetObject(), 0.0f);
            scene_refs::MoveToLocalX(game->volley.ballContainer, 0.0f);
            if (!PlayTurn(*game, angle)) break;  // the stage was won or lost
            game->aim.weapon->SetActive(true);
            CompareAims(*game, random);
            ASSERT_FALSE(HasFailure());
        }
    }
}

}  // namespace
