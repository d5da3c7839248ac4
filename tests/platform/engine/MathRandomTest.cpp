/*
 * Pins down the numeric rules of the engine's vector math and of its random source. The math tests
 * compare results with values worked out by hand, using a tolerance where rounding matters. The
 * random tests check that a seed fixes the sequence, first on separate RandomSource objects and
 * then through the static functions that work on the current engine.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Math.h"
#include "platform/engine/RandomSource.h"
#include "platform/engine/testing/TestEngine.h"

using engine::Vec2;
using engine::Vec3;

TEST(Math, SignedAngleAndRotation) {
    struct Row {
        Vec2 from;
        Vec2 to;
        float expected;
    };
    // Counter-clockwise is positive: (0, 1) to (1, 1) turns clockwise and gives -45. Opposite
    // vectors give +180, not -180, and a zero vector gives 0.
    const Row rows[] = {
        {{1, 0}, {0, 1}, 90.0f},
        {{1, 0}, {0, -1}, -90.0f},
        {{0, 1}, {1, 1}, -45.0f},
        {{1, 0}, {-1, 0}, 180.0f},
        {{0, 0}, {1, 0}, 0.0f},
    };
    for (const Row& row : rows) {
        EXPECT_NEAR(engine::SignedAngle(row.from, row.to), row.expected, 1e-4f) << row.from.x << "," << row.from.y;
    }
    // A quarter turn takes (x, y) to (-y, x), so (2, 1) becomes (-1, 2); -270 degrees is the same
    // turn.
    EXPECT_EQ(engine::RotateZ(Vec2(2, 1), 90.0f), Vec2(-1, 2));
    EXPECT_EQ(engine::RotateZ(Vec2(2, 1), -270.0f), Vec2(-1, 2));
    // The angle is counted from up, (0, 1), so facing right is a clockwise quarter turn.
    EXPECT_NEAR(engine::LookRotationZ({1, 0}), -90.0f, 1e-5f);
    EXPECT_EQ(Vec2(3, 4).Length(), 5.0f);
    // A vector this short normalizes to zero instead of being stretched to (1, 0).
    EXPECT_EQ(Vec2(1e-6f, 0).Normalized(), Vec2(0, 0));
}

TEST(Math, SmoothDampApproachesWithoutOvershoot) {
    // SmoothDamp keeps its state between steps in this variable, so the same one goes into each
    // call. The loop covers 120 / 60 = 2 seconds.
    float velocity = 0.0f;
    float value = 0.0f;
    float previous = 0.0f;
    for (int i = 0; i < 120; ++i) {
        value = engine::SmoothDamp(value, 10.0f, velocity, 0.3f, 1.0f / 60.0f);
        EXPECT_GE(value, previous);
        EXPECT_LE(value, 10.0f);
        previous = value;
    }
    EXPECT_NEAR(value, 10.0f, 0.01f);
    Vec3 freeVelocity;
    Vec3 limitedVelocity;
    // Each call has its own velocity, so the free step cannot influence the limited one.
    Vec3 free = engine::SmoothDamp(Vec3(0, 0, 0), Vec3(10, 0, 0), freeVelocity, 0.3f, 1.0f / 60.0f);
    Vec3 limited = engine::SmoothDamp(Vec3(0, 0, 0), Vec3(10, 0, 0), limitedVelocity, 0.3f, 1.0f / 60.0f, 1.0f);
    EXPECT_GT(limited.x, 0.0f);
    EXPECT_LT(limited.x, free.x);  // the maximum speed holds it back
}

TEST(Math, SlerpTurnsDirectionsAndBlendsLengths) {
    // The lengths 1 and 2 blend to 1.5 and the direction stops at 45 degrees, so each coordinate
    // is 1.5 * 0.7071, about 1.06.
    Vec3 halfway = engine::Slerp(Vec3(1, 0, 0), Vec3(0, 2, 0), 0.5f);
    EXPECT_NEAR(halfway.x, 1.5f * 0.70710678f, 1e-5f);
    EXPECT_NEAR(halfway.y, 1.5f * 0.70710678f, 1e-5f);
    EXPECT_EQ(engine::Slerp(Vec3(1, 0, 0), Vec3(0, 1, 0), 0.0f), Vec3(1, 0, 0));
}

TEST(Random, SameSeedSameDrawsAndRangesHold) {
    engine::RandomSource a(42);
    engine::RandomSource b(42);
    for (int i = 0; i < 100; ++i) {
        // Both sources must make the same calls in the same order to stay in step. The upper bound
        // is excluded for whole numbers, but allowed for real ones below.
        int whole = a.R(3, 9);
        EXPECT_EQ(whole, b.R(3, 9));
        EXPECT_GE(whole, 3);
        EXPECT_LT(whole, 9);
        float real = a.Rf(-1.0f, 1.0f);
        EXPECT_EQ(real, b.Rf(-1.0f, 1.0f));
        EXPECT_GE(real, -1.0f);
        EXPECT_LE(real, 1.0f);
    }
    // An empty or reversed range gives its lower bound: R(5, 2) is 5.
    EXPECT_EQ(a.R(5, 5), 5);
    EXPECT_EQ(a.R(5, 2), 5);
    EXPECT_EQ(a.Rf(2.0f, 2.0f), 2.0f);
}

TEST(Random, FixedAlgorithmGivesPinnedDraws) {
    // Pinned so that a change of algorithm (or of a standard library) shows up here.
    engine::RandomSource source(1);
    std::vector<int> draws;
    for (int i = 0; i < 6; ++i) draws.push_back(source.R(0, 100));
    EXPECT_EQ(draws, (std::vector<int>{57, 22, 0, 83, 71, 62}));
}

TEST(Random, EachEngineHasItsOwnSeededSource) {
    std::vector<int> first;
    std::vector<int> second;
    {
        // The block ends this engine before the next one starts, so equal draws can only come from
        // the seed.
        engine::testing::TestEngine world;
        engine::Random::Seed(7);
        for (int i = 0; i < 5; ++i) first.push_back(engine::Random::R(0, 1000));
    }
    {
        engine::testing::TestEngine world;
        engine::Random::Seed(7);
        for (int i = 0; i < 5; ++i) second.push_back(engine::Random::R(0, 1000));
    }
    EXPECT_EQ(first, second);
}
