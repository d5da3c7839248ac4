/*
 * Covers colliders apart from the casts themselves: which outlines are accepted, how a World
 * creates, numbers and drops colliders, and the bounds it computes. A shape describes its own
 * fault through Problem, and World::Create answers a bad definition with a null handle and a log
 * line. Setters on a live collider refuse a bad value by returning false and keep the old one.
 * Casts appear here just to confirm that a change has reached the world.
 */
#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "tests/platform/physics2d/PhysicsScene.h"

namespace physics2d::testing {
namespace {

// An empty Problem means usable. The five corners form a convex outline, so their number alone
// rules them out. The crossed quad turns right at two corners and left at the other two, whereas
// an accepted outline may wind either way but must keep to it.
TEST(ColliderShape, ProblemsOfBadOutlines) {
    struct Case {
        const char* name;
        ColliderShape shape;
        bool usable;
    } const cases[] = {
        {"square cell", CellOutline(0, 32.0f), true},
        {"triangle wound clockwise", CellOutline(3, 32.0f), true},
        {"triangle wound counter-clockwise", CellOutline(1, 32.0f), true},
        {"box", ColliderShape::Box({1, 2}, {3, 4}), true},
        {"circle", ColliderShape::Circle(0.5f), true},
        {"two corners", ColliderShape::Polygon({{0, 0}, {1, 0}}), false},
        {"five corners", ColliderShape::Polygon({{0, 0}, {2, 0}, {3, 1}, {1, 2}, {-1, 1}}), false},
        {"not convex", ColliderShape::Polygon({{0, 0}, {2, 0}, {0.5f, 0.5f}, {0, 2}}), false},
        {"crossed quad", ColliderShape::Polygon({{0, 0}, {1, 1}, {1, 0}, {0, 1}}), false},
        {"three corners in a line", ColliderShape::Polygon({{0, 0}, {1, 0}, {2, 0}}), false},
        {"repeated corner", ColliderShape::Polygon({{0, 0}, {1, 0}, {1, 0}, {0, 1}}), false},
        {"box of no height", ColliderShape::Box({1, 0}), false},
        {"box of negative width", ColliderShape::Box({-1, 1}), false},
        {"circle of radius 0", ColliderShape::Circle(0.0f), false},
        {"circle of infinite radius", ColliderShape::Circle(std::numeric_limits<float>::infinity()), false},
    };
    for (const Case& row : cases) EXPECT_EQ(row.shape.Problem().empty(), row.usable) << row.name << ": " << row.shape.Problem();
}

// The three refusals, for zero width, layer 32 and a missing owner, log one line apiece and leave
// no collider behind in the world.
TEST(World, RefusesBadCollidersAndKeepsGoodValues) {
    PhysicsScene scene;
    logging::Capture capture;
    EXPECT_EQ(scene.Add(ColliderShape::Box({0, 1}), 0, 0).collider, nullptr);
    EXPECT_EQ(scene.Add(ColliderShape::Box({1, 1}), 0, 0, "Wall", 32).collider, nullptr);
    ColliderDefinition orphan;
    EXPECT_EQ(scene.world.Create(orphan), nullptr);
    EXPECT_EQ(capture.Lines().size(), 3u);
    EXPECT_TRUE(capture.Contains("outside 0..31"));
    EXPECT_TRUE(capture.Contains("has no owner"));
    EXPECT_EQ(scene.world.ColliderCount(), 0u);

    Body& brick = scene.AddBox(0.0, 0.0);
    EXPECT_FALSE(brick.collider->SetLayer(-1));
    EXPECT_FALSE(brick.collider->SetShape(ColliderShape::Polygon({{0, 0}, {1, 0}})));
    EXPECT_EQ(brick.collider->Layer(), 0);
    EXPECT_EQ(brick.collider->Shape().Kind(), ShapeKind::Box) << "the old outline is kept";
    EXPECT_TRUE(brick.collider->SetLayer(9));
    EXPECT_TRUE(brick.collider->SetShape(CellOutline(2, 0.5f)));
    // The mask admits layer 9 alone, so a collider still filed under its old layer 0 would not be
    // found.
    EXPECT_EQ(scene.world.CircleCastAll({1, -1}, 0.25f, {-1, 1}, 3.0f, LayerBit(9)).size(), 1u) << "new outline, new layer";
}

// The world is held by pointer so that it can be destroyed while a handle is still alive.
TEST(World, SerialsFollowCreationAndHandlesOutliveTheWorld) {
    auto world = std::make_unique<World>();
    TestOwner owner;
    ColliderDefinition definition;
    definition.owner = &owner;
    int game = 0;
    definition.userObject = &game;
    ColliderHandle first = world->Create(definition);
    ColliderHandle second = world->Create(definition);
    EXPECT_EQ(first->Serial(), 1u);
    EXPECT_EQ(second->Serial(), 2u);
    first.reset();
    // The handle is a temporary that dies with this statement, so only second is left. Serial 3
    // with one other collider alive shows that numbers do not follow the count.
    EXPECT_EQ(world->Create(definition)->Serial(), 3u) << "serials are never reused";
    EXPECT_EQ(world->ColliderCount(), 1u) << "the unkept third handle left at once";
    // With no direction and no length the cast becomes an overlap test at the origin.
    const std::vector<CastHit> hits = world->CircleCastAll({0, 0}, 0.1f, {0, 0}, 0.0f);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider->UserObject(), &game);
    EXPECT_EQ(&hits[0].collider->Owner(), &owner);
    world.reset();
    second.reset();  // after its world: nothing to leave, no crash
}

// Corners are scaled, turned, then moved: ±32 * 0.5 = ±16 around (1, 2) gives -15..17 and -14..18.
// A quarter turn takes the offset (1, 0) to (0, 1), so the 4 by 2 box spans y -1..3. For the
// circle the offset becomes 2 * 2 = 4 and the radius max(2, 3) = 3, hence x 1..7. Padding above
// 1e-6 would fail.
TEST(World, BoundsAreExactWithoutSkin) {
    struct Case {
        const char* name;
        ColliderShape shape;
        Pose pose;
        Aabb bounds;
    } const cases[] = {
        {"cell square", CellOutline(0, 32.0f), {1, 2, 0, 0.5, 0.5}, {{-15, -14}, {17, 18}}},
        {"triangle spans its whole cell", CellOutline(4, 32.0f), {0, 0, 0, 1, 1}, {{-32, -32}, {32, 32}}},
        {"box with offset, turned 90", ColliderShape::Box({4, 2}, {1, 0}), {0, 0, 90, 1, 1}, {{-1, -1}, {1, 3}}},
        {"circle with offset, scaled", ColliderShape::Circle(1, {2, 0}), {0, 0, 0, 2, -3}, {{1, -3}, {7, 3}}},
        {"box turned 45", ColliderShape::Box({2, 2}), {0, 0, 45, 1, 1},
         {{-1.41421356f, -1.41421356f}, {1.41421356f, 1.41421356f}}},
    };
    for (const Case& row : cases) {
        PhysicsScene scene;
        Body& body = scene.Add(row.shape, 0, 0);
        body.owner->pose = row.pose;
        const Aabb bounds = World::Bounds(*body.collider);
        EXPECT_NEAR(bounds.min.x, row.bounds.min.x, 1e-6f) << row.name;
        EXPECT_NEAR(bounds.min.y, row.bounds.min.y, 1e-6f) << row.name;
        EXPECT_NEAR(bounds.max.x, row.bounds.max.x, 1e-6f) << row.name;
        EXPECT_NEAR(bounds.max.y, row.bounds.max.y, 1e-6f) << row.name;
    }
}

}  // namespace
}  // namespace physics2d::testing
