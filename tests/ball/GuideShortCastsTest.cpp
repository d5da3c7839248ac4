// The aim guide's casts stop where the drawing is decided. Over thousands of seeded aims on real
// boards (the start boards of several stages, and the same boards after a few turns moved their
// lines down), the guide draws to the bit what it draws from casts that walk their whole length.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cmath>
#include <random>

#include "ball/AimAngle.h"
#include "ball/AimGuide.h"
#include "ball/GuideValues.h"
#include "ball/Character.h"
#include "board/BoardLayout.h"
#include "play/SceneRefs.h"
#include "tests/ball/BallBoard.h"
#include "tests/play/GameSceneFixture.h"

namespace {

constexpr int kAimsPerBoard = 1500;

std::uint32_t Bits(float value) { return std::bit_cast<std::uint32_t>(value); }

void ExpectSameBits(engine::Vec3 a, engine::Vec3 b, const char* what) {
    EXPECT_EQ(Bits(a.x), Bits(b.x)) << what;
    EXPECT_EQ(Bits(a.y), Bits(b.y)) << what;
    EXPECT_EQ(Bits(a.z), Bits(b.z)) << what;
}

void ExpectSameDrawing(const AimGuide::Drawing& cut, const AimGuide::Drawing& whole) {
    EXPECT_EQ(cut.present, whole.present);
    ExpectSameBits(cut.ghost, whole.ghost, "ghost");
    ExpectSameBits(cut.normal, whole.normal, "normal");
    EXPECT_EQ(Bits(cut.firstWidth), Bits(whole.firstWidth)) << "first width";
    EXPECT_EQ(Bits(cut.firstHeight), Bits(whole.firstHeight)) << "first height";
    ExpectSameBits(cut.reflection, whole.reflection, "reflection");
    EXPECT_EQ(cut.secondPresent, whole.secondPresent);
    ExpectSameBits(cut.secondOrigin, whole.secondOrigin, "second origin");
    EXPECT_EQ(Bits(cut.secondWidth), Bits(whole.secondWidth)) << "second width";
    EXPECT_EQ(Bits(cut.secondHeight), Bits(whole.secondHeight)) << "second height";
}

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

    static AimGuide::Values ValuesOf(const Game& game) { return GuideValuesOf(game); }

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

// Casts from anywhere on a packed board, in every direction: many start inside or touching a brick,
// some meet three bricks at once, some pass items, other colliders and the bottom wall first.
TEST(GuideShortCastsOnAPackedBoardTest, DrawsWhatTheWholeCastsDraw) {
    using namespace ball_testing;
    BallBoard field;
    field.AddWalls(-352.0f, 352.0f, 732.0f);
    engine::Object* bottom = engine::CreateObject("Wall_Bottom", field.board);
    bottom->SetLocalPosition(engine::Vec3(0.0f, kFloor - 50.0f, 0.0f));
    engine::Object* floor = engine::CreateObject("Sprite", bottom);
    floor->tag = "Wall";
    floor->AddComponent<physics2d::BoxCollider2D>()->SetSize({2000.0f, 100.0f});
    for (int row = 0; row < 14; ++row) {
        for (int column = 0; column < 11; ++column) {
            const float x = (static_cast<float>(column) - 5.0f) * kCell;
            const float y = 700.0f - static_cast<float>(row) * kCell;
            if ((row * 11 + column) % 13 == 0) {
                field.AddItem(ItemType::Ball, x, y);
            } else if ((row * 11 + column) % 17 == 0) {
                field.AddBare("Untagged", x, y, 30.0f, 30.0f);
            } else if ((row + 2 * column) % 7 != 0) {
                field.AddBrick((row + column) % 5, x, y, 1000);
            }
        }
    }
    AimGuide cut(field.world);
    AimGuide whole(field.world);
    whole.UseWholeCasts(true);
    std::mt19937 random(7u);
    auto unit = [&random] { return static_cast<float>(random() >> 8) / static_cast<float>(1u << 24); };
    for (int aim = 0; aim < 20000; ++aim) {
        AimGuide::Values values;
        // The five ball sizes, and a ball far smaller than any, whose near ties reach past three radii.
        const int sizeClass = static_cast<int>(random() % 6);
        values.ballRadius = sizeClass == 0 ? 0.008f : ValuesOfClass(sizeClass).ballRadius;
        values.tolerances = ValuesOfClass(sizeClass == 0 ? 1 : sizeClass).tolerances;
        values.floorY = field.container->WorldPosition().y;
        const engine::Vec3 muzzle((unit() * 704.0f - 352.0f) * kUnit, (kFloor + unit() * 1132.0f) * kUnit, 0.0f);
        const float angle = unit() * 360.0f;
        const engine::Vec3 direction(-std::sin(angle * 0.0174532925f), std::cos(angle * 0.0174532925f), 0.0f);
        SCOPED_TRACE(testing::Message() << "aim " << aim);
        ExpectSameDrawing(cut.Draw(muzzle, muzzle, direction, values), whole.Draw(muzzle, muzzle, direction, values));
        EXPECT_EQ(cut.HasFirstCheckNormal(), whole.HasFirstCheckNormal());
        ExpectSameBits(cut.FirstCheckNormal(), whole.FirstCheckNormal(), "first check normal");
        if (::testing::Test::HasFailure()) return;
    }
}

}  // namespace
