#include "ball/guide/AimAngle.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(AimAngleTest, BoardDragAnglesAreClampedToTheLauncherLimits) {
    struct Row {
        engine::Vec2 delta;
        float expected;
    };
    const Row rows[] = {
        {{0.0f, 1.0f}, 0.0f},      // straight up
        {{-1.0f, 0.0f}, 85.0f},    // straight left: 90, clamped
        {{1.0f, 0.0f}, 275.0f},    // straight right: 270, clamped
        {{-1.0f, -0.2f}, 85.0f},   // below the horizontal on the left
        {{1.0f, -0.2f}, 275.0f},   // below the horizontal on the right
        {{0.0f, -1.0f}, 275.0f},   // straight down: 180 is not below 180
        {{-1.0f, 1.0f}, 45.0f},
        {{1.0f, 1.0f}, 315.0f},
        {{0.0f, 0.0f}, 0.0f},      // pointer on the origin
    };
    for (const Row& row : rows) {
        EXPECT_NEAR(AimAngle::Clamp(AimAngle::OfVector(row.delta)), row.expected, 1e-4f)
            << row.delta.x << ", " << row.delta.y;
    }
}

TEST(AimAngleTest, BarAnglesFollowTheDistanceFromTheBarCentre) {
    const float half = 0.3f;
    struct Row {
        float x;
        float expected;
    };
    const Row rows[] = {
        {0.0f, 0.0f},     {-0.3f, 85.0f},  {0.3f, 275.0f}, {-0.15f, 42.5f},
        {0.15f, 317.5f},  {-5.0f, 85.0f},  {5.0f, 275.0f},
    };
    for (const Row& row : rows) EXPECT_NEAR(AimAngle::Clamp(AimAngle::OfBar(row.x, half)), row.expected, 1e-4f) << row.x;
    EXPECT_EQ(AimAngle::OfBar(0.2f, 0.0f), 0.0f);
}

TEST(AimAngleTest, DirectionIsTheUpAxisTurnedByTheAngle) {
    const engine::Vec3 up = AimAngle::Direction(0.0f);
    EXPECT_EQ(up.x, 0.0f);
    EXPECT_EQ(up.y, 1.0f);
    const engine::Vec3 left = AimAngle::Direction(85.0f);
    EXPECT_LT(left.x, -0.99f);
    EXPECT_GT(left.y, 0.0f);
    const engine::Vec3 right = AimAngle::Direction(275.0f);
    EXPECT_GT(right.x, 0.99f);
    // The angle of a direction comes back as the same angle.
    for (float angle : {10.0f, 45.0f, 85.0f, 275.0f, 300.0f}) {
        const engine::Vec3 d = AimAngle::Direction(angle);
        EXPECT_NEAR(AimAngle::OfVector({d.x, d.y}), angle, 1e-3f);
    }
}

}  // namespace
