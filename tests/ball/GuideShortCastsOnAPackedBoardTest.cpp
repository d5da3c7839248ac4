// The aim guide's casts stop where the drawing is decided: casts from anywhere on a packed board of
// its own draw to the bit what casts that walk their whole length draw.

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "ball/guide/AimGuide.h"
#include "tests/ball/BallBoard.h"
#include "tests/ball/GuideDrawingExpectations.h"

namespace {

using guide_testing::ExpectSameBits;
using guide_testing::ExpectSameDrawing;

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
