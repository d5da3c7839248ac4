#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "tests/platform/physics2d/PhysicsScene.h"

namespace physics2d::testing {
namespace {

constexpr double kCell = 0.1;
constexpr float kBallRadii[] = {0.021875f, 0.025f, 0.028125f, 0.03125f, 0.034375f};

// The aim guide's end: the first brick or wall.
class BrickOrWallEnds : public CastEnd {
public:
    bool Ends(const CastHit& hit) const override { return hit.collider->Tag() == "Brick" || hit.collider->Tag() == "Wall"; }
};

class AnyHitEnds : public CastEnd {
public:
    bool Ends(const CastHit&) const override { return true; }
};

std::string Describe(const CastHit& hit) {
    return hit.collider->Tag() + "#" + std::to_string(hit.collider->Serial()) + " at " + std::to_string(hit.distance);
}

// Same hits, same order, same bits.
::testing::AssertionResult SameHits(const std::vector<CastHit>& expected, const std::vector<CastHit>& actual,
                                    std::size_t count) {
    if (actual.size() != count) {
        return ::testing::AssertionFailure() << actual.size() << " hits, expected " << count
                                             << (count > 0 ? ", the first " + Describe(expected[0]) : std::string());
    }
    const auto bits = [](float value) { return std::bit_cast<std::uint32_t>(value); };
    for (std::size_t index = 0; index < count; ++index) {
        const CastHit& a = expected[index];
        const CastHit& b = actual[index];
        if (a.collider != b.collider || bits(a.distance) != bits(b.distance) || bits(a.fraction) != bits(b.fraction) ||
            bits(a.point.x) != bits(b.point.x) || bits(a.point.y) != bits(b.point.y) ||
            bits(a.centroid.x) != bits(b.centroid.x) || bits(a.centroid.y) != bits(b.centroid.y) ||
            bits(a.normal.x) != bits(b.normal.x) || bits(a.normal.y) != bits(b.normal.y)) {
            return ::testing::AssertionFailure() << "hit " << index << ": " << Describe(b) << ", expected " << Describe(a);
        }
    }
    return ::testing::AssertionSuccess();
}

// The hits CircleCastUntil must give: CircleCastAll's list up to the first ending hit and what
// lies within `beyond` past it.
std::size_t UntilCount(const std::vector<CastHit>& all, const CastEnd& end, float beyond) {
    for (const CastHit& hit : all) {
        if (!end.Ends(hit)) continue;
        const float limit = hit.distance + beyond;
        std::size_t count = 0;
        while (count < all.size() && all[count].distance <= limit) ++count;
        return count;
    }
    return all.size();
}

// A full seeded board: bricks of every outline edge to edge (their bounds on the grid's cell
// borders), some turned or shrunk, items centred on cell corners and borders, walls on four sides,
// small boxes a hair either side of a cell border,
// and a few colliders added after the grid was laid out that lie outside it (filed in the edge cells).
class FullBoardScene : public PhysicsScene {
public:
    struct HairBox {
        const Collider* collider;
        Vec2 outwards;  // from its side near the border
    };
    std::vector<HairBox> hairBoxes;

    explicit FullBoardScene(std::mt19937& random) {
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        // The grid starts at the outer faces of the left and bottom walls, -0.25 exactly.
        AddBox(-0.1875, 0.65, 0.125f, 1.8f, "Wall");
        AddBox(1.25, 0.65, 0.1f, 1.6f, "Wall");
        AddBox(0.55, 1.5, 1.5f, 0.1f, "Wall");
        AddBox(0.55, -0.1875, 1.5f, 0.125f, "Wall");
        // In the gaps between the walls and the board, small boxes whose sides lie a hair either
        // side of the cell border at -0.05 (cells are a brick wide, 0.1).
        int step = 0;
        for (const double hair : {1e-12, 1e-8, 1e-6, 1e-4}) {
            for (const double side : {-1.0, 1.0}) {
                const double offset = 0.1 + 0.12 * step++;
                // One side reaches `hair` past the border into the next cell; met from that cell.
                const double centre = -0.05 + side * (0.01 - hair);
                const auto outwards = static_cast<float>(-side);
                hairBoxes.push_back({AddBox(centre, offset, 0.02f, 0.02f, "Brick").collider.get(), {outwards, 0.0f}});
                hairBoxes.push_back({AddBox(offset, centre, 0.02f, 0.02f, "Brick").collider.get(), {0.0f, outwards}});
            }
        }
        for (int row = 0; row < 14; ++row) {
            for (int column = 0; column < 11; ++column) {
                const double x = 0.05 + column * kCell;
                const double y = 0.05 + row * kCell;
                const unsigned kind = random() % 10;
                if (kind <= 5) {
                    Body& brick = Add(CellOutline(static_cast<int>(kind % 5), 32.0f), x, y);
                    brick.owner->pose.scaleX = brick.owner->pose.scaleY = 1.0 / 640.0;
                    if (random() % 9 == 0) brick.owner->pose.rotationDegrees = unit(random) * 360.0;
                    if (random() % 9 == 0) brick.owner->pose.scaleX *= 0.5;
                } else if (kind == 6) {
                    Add(ColliderShape::Circle(0.03f), x - 0.05, y - 0.05, "Item").collider->SetTrigger(true);
                } else if (kind == 7) {
                    Add(ColliderShape::Circle(0.02f), x, y + 0.05, "Item").collider->SetTrigger(true);
                }
            }
        }
        world.CircleCastAll({0.5f, 0.5f}, 0.0f, {1.0f, 0.0f}, 0.1f);  // lays the grid out
        AddBox(-0.6, 0.7, 0.1f, 0.1f, "Wall");
        AddBox(0.5, 2.2, 0.05f, 0.05f, "Brick");
        Add(ColliderShape::Circle(0.05f), 1.9, -0.9, "Item");
    }
};

// Every cast gives the same hits whether it tests every collider, the cells of the box around it
// or walks along it, and
// CircleCastUntil gives a prefix of the same list, over many casts of the ball sizes and the
// line's radius 0 from anywhere on and around full boards (along the grid lines too).
TEST(CastWalk, WalkingAlongTheCastFindsWhatTheBoxFinds) {
    std::mt19937 random(18u);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const BrickOrWallEnds brickOrWall;
    const AnyHitEnds anyHit;
    std::vector<CastHit> everyHits, boxHits, walkHits, autoHits, untilHits;
    int castsWithHits = 0;
    int stoppedEarly = 0;
    for (int boardIndex = 0; boardIndex < 4; ++boardIndex) {
        FullBoardScene scene(random);
        for (int castIndex = 0; castIndex < 5000; ++castIndex) {
            Vec2 origin{static_cast<float>(unit(random) * 1.6 - 0.25), static_cast<float>(unit(random) * 1.9 - 0.25)};
            if (castIndex % 7 == 0) origin.x = static_cast<float>(std::round(origin.x * 10.0) / 10.0);  // on a border
            const double angle = unit(random) * 6.283185307179586;
            Vec2 direction{static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))};
            if (castIndex % 11 == 0) direction = castIndex % 2 == 0 ? Vec2{0.0f, -1.0f} : Vec2{1.0f, 0.0f};
            const float length = castIndex % 50 == 0 ? 0.0f : static_cast<float>(unit(random) * 3.0);
            const float radius = castIndex % 6 == 0 ? 0.0f : kBallRadii[castIndex % 5];
            SCOPED_TRACE(::testing::Message() << "board " << boardIndex << " cast " << castIndex << " from ("
                                              << origin.x << ", " << origin.y << ") along (" << direction.x << ", "
                                              << direction.y << ") for " << length << " radius " << radius);

            scene.world.SetCastCells(CastCells::Every);
            scene.world.CircleCastAll(origin, radius, direction, length, kEveryLayer, everyHits);
            scene.world.SetCastCells(CastCells::Box);
            scene.world.CircleCastAll(origin, radius, direction, length, kEveryLayer, boxHits);
            ASSERT_TRUE(SameHits(everyHits, boxHits, everyHits.size()));
            scene.world.SetCastCells(CastCells::Walk);
            scene.world.CircleCastAll(origin, radius, direction, length, kEveryLayer, walkHits);
            ASSERT_TRUE(SameHits(boxHits, walkHits, boxHits.size()));
            scene.world.SetCastCells(CastCells::Auto);
            scene.world.CircleCastAll(origin, radius, direction, length, kEveryLayer, autoHits);
            ASSERT_TRUE(SameHits(boxHits, autoHits, boxHits.size()));
            if (!boxHits.empty()) ++castsWithHits;

            scene.world.CircleCastUntil(origin, radius, direction, length, kEveryLayer, brickOrWall, radius, untilHits);
            const std::size_t expected = UntilCount(boxHits, brickOrWall, radius);
            ASSERT_TRUE(SameHits(boxHits, untilHits, expected)) << "until a brick or wall";
            if (expected < boxHits.size()) ++stoppedEarly;
            scene.world.CircleCastUntil(origin, radius, direction, length, kEveryLayer, anyHit, 0.0f, untilHits);
            ASSERT_TRUE(SameHits(boxHits, untilHits, UntilCount(boxHits, anyHit, 0.0f))) << "until any hit";
            if (castIndex % 10 == 0) {
                const float always = std::numeric_limits<float>::infinity();
                scene.world.CircleCastUntil(origin, radius, direction, length, kEveryLayer, anyHit, always, untilHits);
                ASSERT_TRUE(SameHits(boxHits, untilHits, boxHits.size())) << "an infinite slack";
            }
        }
    }
    // The casts reach across the boards and mostly end early.
    EXPECT_GT(castsWithHits, 15000);
    EXPECT_GT(stoppedEarly, 10000);
}

// A cast that ends just as it meets a side lying a hair past a cell border finds it both ways,
// straight on and at a slant: the grid files that side's collider where such a cast looks.
TEST(CastWalk, ACastEndingAtASideAHairPastABorderFindsIt) {
    std::mt19937 random(5u);
    FullBoardScene scene(random);
    std::vector<CastHit> reference, hits;
    for (const FullBoardScene::HairBox& box : scene.hairBoxes) {
        const Aabb bounds = World::Bounds(*box.collider);
        const Vec2 middle{(bounds.min.x + bounds.max.x) * 0.5f, (bounds.min.y + bounds.max.y) * 0.5f};
        for (const float slant : {0.0f, 0.3f, -0.3f}) {
            const Vec2 direction{-box.outwards.x + slant * box.outwards.y, -box.outwards.y + slant * box.outwards.x};
            const Vec2 origin{middle.x + box.outwards.x * 0.06f,
                              middle.y + box.outwards.y * 0.06f};
            const float radius = 0.025f;
            scene.world.SetCastCells(CastCells::Every);
            scene.world.CircleCastAll(origin, radius, direction, 0.2f, kEveryLayer, reference);
            const auto met = std::find_if(reference.begin(), reference.end(),
                                          [&](const CastHit& hit) { return hit.collider == box.collider; });
            ASSERT_NE(met, reference.end());
            // Just long enough to reach it.
            const float length = std::nextafter(met->distance, 1.0f);
            scene.world.CircleCastAll(origin, radius, direction, length, kEveryLayer, reference);
            ASSERT_TRUE(std::any_of(reference.begin(), reference.end(),
                                    [&](const CastHit& hit) { return hit.collider == box.collider; }));
            for (const CastCells cells : {CastCells::Box, CastCells::Walk, CastCells::Auto}) {
                scene.world.SetCastCells(cells);
                scene.world.CircleCastAll(origin, radius, direction, length, kEveryLayer, hits);
                EXPECT_TRUE(SameHits(reference, hits, reference.size()))
                    << "cells " << static_cast<int>(cells) << " slant " << slant << " box at " << middle.x << ", "
                    << middle.y;
            }
        }
    }
}

// A contact right at the end of a cast across many cells counts both ways.
TEST(CastWalk, AContactAtTheCastsVeryEndCountsWhenWalking) {
    PhysicsScene scene;
    for (int column = 0; column < 12; ++column) scene.AddBox(0.05 + column * kCell, 0.05, 0.1f, 0.1f);
    scene.AddBox(0.05, 1.05, 0.1f, 0.1f, "Target");
    std::vector<CastHit> hits;
    for (const CastCells cells : {CastCells::Every, CastCells::Box, CastCells::Walk}) {
        scene.world.SetCastCells(cells);
        // From the top of the row up to the target's bottom face.
        scene.world.CircleCastAll({0.05f, 0.125f}, 0.025f, {0.0f, 1.0f}, 0.85f, kEveryLayer, hits);
        ASSERT_EQ(hits.size(), 2u);
        EXPECT_EQ(hits[1].collider->Tag(), "Target");
        EXPECT_EQ(hits[1].distance, 0.85f);
    }
}

}  // namespace
}  // namespace physics2d::testing
