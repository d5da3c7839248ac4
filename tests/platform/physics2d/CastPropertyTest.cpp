/*
 * Casts circles and rays through a randomly filled board and checks every hit against distances
 * worked out here, so an error in the library's geometry cannot confirm itself. Each cast is
 * checked twice: the reported hits must touch their colliders, and the path before them must be
 * clear. A second test repeats one cast and compares the raw bytes of the results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <cstring>
#include <algorithm>

#include "tests/platform/physics2d/PhysicsScene.h"

namespace physics2d::testing {
namespace {

double SegmentDistance(Vector2d point, Vector2d start, Vector2d end) {
    const Vector2d along = end - start;
    // The clamp keeps the nearest point on the segment: for a segment from (0, 0) to (2, 0) and
    // the point (3, 0), t is 1.5, clamped to 1, and the distance is 1. Start and end must differ,
    // or this divides by zero.
    const double t = std::clamp(Dot(point - start, along) / Dot(along, along), 0.0, 1.0);
    return Length(point - (start + along * t));
}

// Distance from a point to a placed shape, 0 inside; written apart from the library's own.
double DistanceTo(const PlacedShape& shape, Vector2d point) {
    if (shape.isCircle) return std::max(0.0, Length(point - shape.centre) - shape.radius);
    bool inside = true;
    double nearest = std::numeric_limits<double>::infinity();
    for (int index = 0; index < shape.cornerCount; ++index) {
        const Vector2d start = shape.corners[static_cast<std::size_t>(index)];
        const Vector2d end = shape.corners[static_cast<std::size_t>((index + 1) % shape.cornerCount)];
        // A negative cross product puts the point to the right of the edge. That means outside
        // only for a convex outline with its corners counter-clockwise.
        if (Cross(end - start, point - start) < 0.0) inside = false;
        nearest = std::min(nearest, SegmentDistance(point, start, end));
    }
    return inside ? 0.0 : nearest;
}

// A seeded board of cells (squares, the four triangles, gaps, some items, some turned or
// scaled), walls on three sides, cast from random points in random directions: every swept hit's
// centroid is one radius from its collider, and nothing is entered before it is reported.
TEST(CastProperty, CentroidsTouchAndNothingIsPenetratedBeforeItsHit) {
    // The fixed seed makes a failing cast come back on each run. Board and casts draw from the
    // same generator, so an added draw changes everything after it.
    std::mt19937 random(20240611u);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    PhysicsScene scene;
    constexpr double kCell = 0.1;
    for (int row = 0; row < 14; ++row) {
        for (int column = 0; column < 11; ++column) {
            // 0 to 4 pick an outline, 5 an item, and 6 and 7 leave the cell empty.
            const int kind = static_cast<int>(random() % 8);
            const double x = column * kCell;
            const double y = -row * kCell;
            if (kind <= 4) {
                Body& brick = scene.Add(CellOutline(kind, 32.0f), x, y);
                // Brings the outline down to world size: 32 / 640 = 0.05, half a cell.
                brick.owner->pose.scaleX = brick.owner->pose.scaleY = 1.0 / 640.0;
                if (random() % 5 == 0) brick.owner->pose.rotationDegrees = unit(random) * 360.0;
            } else if (kind == 5) {
                scene.Add(ColliderShape::Circle(0.03f), x, y, "Item").collider->SetTrigger(true);
            }
        }
    }
    scene.AddBox(0.5, 0.1, 1.3f, 0.1f, "Wall");
    scene.AddBox(-0.1, -0.6, 0.1f, 1.5f, "Wall");
    scene.AddBox(1.1, -0.6, 0.1f, 1.5f, "Wall");

    std::vector<CastHit> hits;
    int sweptHits = 0;
    for (int cast = 0; cast < 3000; ++cast) {
        const Vec2 origin{static_cast<float>(unit(random) * 1.2 - 0.1), static_cast<float>(-unit(random) * 1.4)};
        const double angle = unit(random) * 6.283185307179586;
        const Vec2 direction{static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))};
        // Every third cast is a plain ray.
        const float radius = cast % 3 == 0 ? 0.0f : 0.025f;
        const float length = static_cast<float>(unit(random) * 0.3);
        scene.world.CircleCastAll(origin, radius, direction, length, kEveryLayer, hits);

        const Vector2d start = Vector2d::From(origin);
        // Rounding to float leaves the direction slightly off unit length, so it is normalised
        // again in double before points along it are measured.
        const Vector2d along = Vector2d::From(direction) * (1.0 / Length(Vector2d::From(direction)));
        for (std::size_t index = 0; index < hits.size(); ++index) {
            const CastHit& hit = hits[index];
            const PlacedShape shape = hit.collider->PlaceNow();
            if (index > 0) {
                ASSERT_GE(hit.distance, hits[index - 1].distance) << "nearest first";
            }
            EXPECT_NEAR(Length(Vector2d::From(hit.normal)), 1.0, 1e-6) << "unit normal";
            EXPECT_NEAR(DistanceTo(shape, Vector2d::From(hit.point)), 0.0, 1e-6) << "point on the collider";
            // Distance 0 means the circle already overlapped at its start, so its centre may be
            // closer than one radius and the centroid check does not apply.
            if (hit.distance == 0.0f) {
                EXPECT_LE(DistanceTo(shape, start), radius + 1e-7) << "start overlap really overlaps";
                continue;
            }
            ++sweptHits;
            EXPECT_NEAR(DistanceTo(shape, Vector2d::From(hit.centroid)), radius, 1e-6) << "centroid one radius off";
            EXPECT_LE(hit.distance, length);
        }
        // Along the cast, up to each collider's hit (or the whole length without one), no collider
        // comes nearer than the radius.
        for (const auto& body : scene.bodies) {
            const Collider* collider = body->collider.get();
            double reported = length;
            bool found = false;
            for (const CastHit& hit : hits) {
                if (hit.collider == collider) {
                    reported = hit.distance;
                    found = true;
                }
            }
            // An overlap at the start leaves no clear path to sample.
            if (found && reported == 0.0) continue;
            const PlacedShape shape = collider->PlaceNow();
            for (int step = 0; step <= 32; ++step) {
                // Samples 33 points along the path. For a hit they stop just short of the contact,
                // so rounding there is not taken for entering the collider.
                const double travelled = reported * step / 32.0 * (found ? 0.999999 : 1.0);
                const double distance = DistanceTo(shape, start + along * travelled);
                ASSERT_GE(distance, radius - 1e-7) << "cast " << cast << " entered a collider it did not report first"
                                                   << " (tag " << collider->Tag() << ", at " << travelled << ")";
            }
        }
    }
    // Guards against a board or seed where hardly any cast meets something and the checks above
    // pass without testing much.
    EXPECT_GT(sweptHits, 500) << "the casts really met colliders on the way";
}

// The same inputs give the same bits.
TEST(CastProperty, RepeatsBitForBit) {
    PhysicsScene scene;
    Body& turned = scene.Add(CellOutline(3, 32.0f), 0.1, 0.0);
    turned.owner->pose = {0.1, 0.0, 33.0, 1.0 / 640.0, 1.0 / 640.0};
    scene.Add(ColliderShape::Circle(0.03f), 0.0, 0.1, "Item");
    const auto first = scene.world.CircleCastAll({-0.2f, 0.03f}, 0.025f, {0.9f, 0.1f}, 0.5f);
    const auto second = scene.world.CircleCastAll({-0.2f, 0.03f}, 0.025f, {0.9f, 0.1f}, 0.5f);
    // Two empty lists would compare equal and prove nothing.
    ASSERT_FALSE(first.empty());
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t index = 0; index < first.size(); ++index) {
        // Compares bytes rather than values, so even 0.0 against -0.0 would count as a difference.
        EXPECT_EQ(std::memcmp(&first[index], &second[index], sizeof(CastHit)), 0);
    }
}

}  // namespace
}  // namespace physics2d::testing
