/*
 * Checks circle casts through World::CircleCastAll against contact values worked out by hand:
 * distance, fraction, contact point, circle centre at contact and surface normal. A test fills a
 * PhysicsScene, sweeps a circle of radius 0.25 from an origin along a direction, and compares the
 * hits returned. Near misses are paired with exact touches, so a change in how contact is decided
 * shows on one side or the other. Later tests alter owners and colliders between casts, then cover
 * refused input and a vector supplied by the caller.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/log/Log.h"
#include "tests/platform/physics2d/PhysicsScene.h"

namespace physics2d::testing {
namespace {

constexpr float kRoot2 = 1.41421356237f;
constexpr float kHalfRoot2 = 0.70710678118f;

struct SingleHitCase {
    const char* name;
    Vec2 origin;
    // Need not be unit length: {5, 0} from x -2 still gives distance 1.25, so distances are in
    // world units and not multiples of this vector.
    Vec2 direction;
    float length;
    float distance;
    Vec2 point;
    Vec2 centroid;
    Vec2 normal;
};

// The ASSERT returns from this helper alone: hits[0] is not read on an empty result, and the
// caller's loop goes on to the next row.
void ExpectHit(const SingleHitCase& row, const std::vector<CastHit>& hits, float tolerance) {
    ASSERT_EQ(hits.size(), 1u) << row.name;
    const CastHit& hit = hits[0];
    EXPECT_NEAR(hit.distance, row.distance, tolerance) << row.name;
    // Fraction is distance over length, for example 1.25 / 2 = 0.625; the guard keeps a row of
    // length 0 from dividing by zero.
    EXPECT_NEAR(hit.fraction, row.length > 0.0f ? row.distance / row.length : 0.0f, tolerance) << row.name;
    EXPECT_NEAR(hit.point.x, row.point.x, tolerance) << row.name;
    EXPECT_NEAR(hit.point.y, row.point.y, tolerance) << row.name;
    EXPECT_NEAR(hit.centroid.x, row.centroid.x, tolerance) << row.name;
    EXPECT_NEAR(hit.centroid.y, row.centroid.y, tolerance) << row.name;
    EXPECT_NEAR(hit.normal.x, row.normal.x, tolerance) << row.name;
    EXPECT_NEAR(hit.normal.y, row.normal.y, tolerance) << row.name;
}

// A unit box at the origin spans -0.5..0.5; the cast circle has radius 0.25.
TEST(CircleCast, AgainstABoxFacesCornersAndStarts) {
    PhysicsScene scene;
    scene.AddBox(0.0, 0.0);
    // From (2, 2) the corner is 1.5 * √2 = 2.1213 away and the centre stops a radius earlier, at
    // about 1.8713.
    const float d = 1.5f * kRoot2 - 0.25f;  // along the diagonal to 0.25 off the corner (0.5, 0.5)
    // A sweep ends a radius short of the face: from y 2 the centre halts at 0.75, a distance of
    // 1.25. An overlapping start gives distance 0 and leaves the centroid at the origin. Inside at
    // (0.1, 0.3) the top face is 0.2 away, the right 0.4, the left 0.6 and the bottom 0.8, so the
    // normal is up although the cast runs right. At (0.6, 0.6) the corner is 0.1414 away, less
    // than the radius, and the normal runs from corner to centre.
    const SingleHitCase cases[] = {
        {"top face from above", {0, 2}, {0, -1}, 2.0f, 1.25f, {0, 0.5f}, {0, 0.75f}, {0, 1}},
        {"left face, direction not unit", {-2, 0.2f}, {5, 0}, 3.0f, 1.25f, {-0.5f, 0.2f}, {-0.75f, 0.2f}, {-1, 0}},
        {"face met at exactly the length", {0, 2}, {0, -1}, 1.25f, 1.25f, {0, 0.5f}, {0, 0.75f}, {0, 1}},
        {"corner along the diagonal", {2, 2}, {-1, -1}, 3.0f, d, {0.5f, 0.5f},
         {0.5f + 0.25f * kHalfRoot2, 0.5f + 0.25f * kHalfRoot2}, {kHalfRoot2, kHalfRoot2}},
        // Centre passes 0.15 beyond the right face: it meets the corner 0.2 above it, normal (0.6, 0.8).
        {"corner grazed from above", {0.65f, 2}, {0, -1}, 2.0f, 1.3f, {0.5f, 0.5f}, {0.65f, 0.7f}, {0.6f, 0.8f}},
        {"start touching the top face", {0.1f, 0.75f}, {0, 1}, 1.0f, 0.0f, {0.1f, 0.5f}, {0.1f, 0.75f}, {0, 1}},
        {"start inside: face least penetrated", {0.1f, 0.3f}, {1, 0}, 1.0f, 0.0f, {0.1f, 0.5f}, {0.1f, 0.3f}, {0, 1}},
        {"start overlapping a corner from outside", {0.6f, 0.6f}, {1, 0}, 1.0f, 0.0f, {0.5f, 0.5f}, {0.6f, 0.6f},
         {kHalfRoot2, kHalfRoot2}},
        {"start overlap with a zero direction", {0.0f, -0.7f}, {0, 0}, 1.0f, 0.0f, {0, -0.5f}, {0, -0.7f}, {0, -1}},
        // Centre passes exactly one radius beside the right face: it touches the corner, tangent.
        {"corner grazed tangentially", {0.75f, 2}, {0, -1}, 2.0f, 1.5f, {0.5f, 0.5f}, {0.75f, 0.5f}, {1, 0}},
        {"corner grazed at exactly the length", {0.75f, 2}, {0, -1}, 1.5f, 1.5f, {0.5f, 0.5f}, {0.75f, 0.5f}, {1, 0}},
    };
    for (const SingleHitCase& row : cases) {
        ExpectHit(row, scene.world.CircleCastAll(row.origin, 0.25f, row.direction, row.length), 1e-6f);
    }
    // Axis faces give exact normals and exact rational answers.
    const CastHit top = scene.world.CircleCastAll({0, 2}, 0.25f, {0, -1}, 2.0f).at(0);
    EXPECT_EQ(top.normal, (Vec2{0.0f, 1.0f}));
    EXPECT_EQ(top.distance, 1.25f);
    EXPECT_EQ(top.centroid, (Vec2{0.0f, 0.75f}));
}

// Near misses mirror hits of the test above: 1.2499 ends 0.0001 before the face contact at 1.25,
// 1.4999 before the tangent one at 1.5, and a centre at x 0.76 passes 0.26 from the right face,
// more than the radius. With a zero direction or length 0 the circle stays at y 2, clear of the
// box.
TEST(CircleCast, MissesWhatItDoesNotReach) {
    PhysicsScene scene;
    scene.AddBox(0.0, 0.0);
    struct Case {
        const char* name;
        Vec2 origin;
        Vec2 direction;
        float length;
    } const cases[] = {
        {"stops short of the face", {0, 2}, {0, -1}, 1.2499f},
        {"moves away", {0, 2}, {0, 1}, 5.0f},
        {"passes beside, clear of the corner", {0.76f, 2}, {0, -1}, 5.0f},
        {"zero direction away from the box", {0, 2}, {0, 0}, 5.0f},
        {"length 0 away from the box", {0, 2}, {0, -1}, 0.0f},
        {"stops short of the tangent corner", {0.75f, 2}, {0, -1}, 1.4999f},
    };
    for (const Case& row : cases) EXPECT_TRUE(scene.world.CircleCastAll(row.origin, 0.25f, row.direction, row.length).empty()) << row.name;
}

// The diagonals pass through the origin, √2 from the start, so contact comes at √2 - 0.25 =
// 1.1642. A full square would be met at its corner after about 0.4571, so the distance also proves
// that the corner is cut away.
TEST(CircleCast, MeetsEachTriangleOnItsDiagonal) {
    // Each triangle's diagonal faces its open corner; the cast comes from that corner's side.
    struct Case {
        int shapeCode;
        Vec2 origin;
        Vec2 normal;
    } const cases[] = {
        {1, {1, 1}, {kHalfRoot2, kHalfRoot2}},
        {2, {1, -1}, {kHalfRoot2, -kHalfRoot2}},
        {3, {-1, -1}, {-kHalfRoot2, -kHalfRoot2}},
        {4, {-1, 1}, {-kHalfRoot2, kHalfRoot2}},
    };
    for (const Case& row : cases) {
        PhysicsScene scene;
        scene.Add(CellOutline(row.shapeCode, 0.5f), 0.0, 0.0);
        const std::vector<CastHit> hits =
            scene.world.CircleCastAll(row.origin, 0.25f, {-row.origin.x, -row.origin.y}, 3.0f);
        ASSERT_EQ(hits.size(), 1u) << row.shapeCode;
        EXPECT_NEAR(hits[0].distance, kRoot2 - 0.25f, 1e-6f) << row.shapeCode;
        EXPECT_EQ(hits[0].normal, row.normal) << row.shapeCode;  // rounds to ±0.707107
        EXPECT_NEAR(hits[0].point.x, 0.0f, 1e-6f) << row.shapeCode;  // the diagonal's middle
        EXPECT_NEAR(hits[0].point.y, 0.0f, 1e-6f) << row.shapeCode;
    }
}

// Both boxes are met at distance 1.25, a tie that creation order must settle. Swapping which side
// is created first makes an order by position fail in one of the two rounds.
TEST(CircleCast, SeamOfTwoTouchingBoxesGivesBothInCreationOrder) {
    // Boxes at x 0 and x 1 share the edge x = 0.5; the ball comes straight down onto the seam.
    for (const bool leftFirst : {true, false}) {
        PhysicsScene scene;
        Body& first = scene.AddBox(leftFirst ? 0.0 : 1.0, 0.0);
        Body& second = scene.AddBox(leftFirst ? 1.0 : 0.0, 0.0);
        const std::vector<CastHit> hits = scene.world.CircleCastAll({0.5f, 2}, 0.25f, {0, -1}, 2.0f);
        ASSERT_EQ(hits.size(), 2u);
        EXPECT_EQ(hits[0].collider, first.collider.get());
        EXPECT_EQ(hits[1].collider, second.collider.get());
        for (const CastHit& hit : hits) {
            EXPECT_EQ(hit.distance, 1.25f);
            EXPECT_EQ(hit.normal, (Vec2{0.0f, 1.0f}));
            EXPECT_EQ(hit.point, (Vec2{0.5f, 0.5f}));
        }
    }
}

// Creation order is the reverse of the expected order, so the hits must really be sorted by
// distance. The circle overlapping the start counts as a hit at 0, and the sweep goes on past the
// near box: the far one has its top at y -2.5, the centre halts at -2.25, and 2 + 2.25 = 4.25.
TEST(CircleCast, OrdersNearestFirstAndReportsEachColliderOnce) {
    PhysicsScene scene;
    Body& far = scene.AddBox(0.0, -3.0);
    Body& near = scene.AddBox(0.0, 0.0);
    Body& overlapped = scene.Add(ColliderShape::Circle(0.5f), 0.0, 2.0, "Item");
    const std::vector<CastHit> hits = scene.world.CircleCastAll({0, 2}, 0.25f, {0, -1}, 10.0f);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider, overlapped.collider.get());
    EXPECT_EQ(hits[0].distance, 0.0f);
    EXPECT_EQ(hits[1].collider, near.collider.get());
    EXPECT_EQ(hits[1].distance, 1.25f);
    EXPECT_EQ(hits[2].collider, far.collider.get());
    EXPECT_EQ(hits[2].distance, 4.25f);
    EXPECT_EQ(hits[2].fraction, 0.425f);
}

// Off centre, the distance is 3 - 0.6 = 2.4, the normal (0.6, 0.45) / 0.75 = (0.8, 0.6), and the
// point 0.5 times that normal. When both centres coincide they give no direction, so the normal is
// the reverse of the cast. A start at exactly 0.75 is a hit at distance 0 even when moving away,
// while 0.7501 is a miss.
TEST(CircleCast, AgainstACircleCollider) {
    PhysicsScene scene;
    scene.Add(ColliderShape::Circle(0.5f, {1.0f, 0.0f}), -1.0, 0.0, "Item");  // offset puts it at the origin
    // Contact comes at 0.75 between the centres (both radii); every value here is exact in binary.
    struct Case {
        const char* name;
        Vec2 origin;
        Vec2 direction;
        float length;
        bool hit;
        float distance;
        Vec2 point;
        Vec2 normal;
    } const cases[] = {
        {"head on", {3, 0}, {-1, 0}, 5.0f, true, 2.25f, {0.5f, 0}, {1, 0}},
        // Centre 0.45 off the line: contact where |centroid| = 0.75, that is x = 0.6.
        {"off centre", {3, 0.45f}, {-1, 0}, 5.0f, true, 2.4f, {0.4f, 0.3f}, {0.8f, 0.6f}},
        {"start at its very centre pushes against the cast", {0, 0}, {0, 1}, 5.0f, true, 0.0f, {0, -0.5f}, {0, -1}},
        {"head on, ending exactly at contact", {3, 0}, {-1, 0}, 2.25f, true, 2.25f, {0.5f, 0}, {1, 0}},
        {"head on, ending just short", {3, 0}, {-1, 0}, 2.2499f, false, 0, {}, {}},
        // Centre line 0.75 off its centre: the circles touch once, side by side.
        {"tangent graze", {3, 0.75f}, {-1, 0}, 5.0f, true, 3.0f, {0, 0.5f}, {0, 1}},
        {"passes just clear of the graze", {3, 0.7501f}, {-1, 0}, 5.0f, false, 0, {}, {}},
        {"start touching at exactly the radius, moving away", {0.75f, 0}, {1, 0}, 5.0f, true, 0.0f, {0.5f, 0}, {1, 0}},
        {"start touching at exactly the radius, moving along", {0, -0.75f}, {1, 0}, 5.0f, true, 0.0f, {0, -0.5f},
         {0, -1}},
        {"start just clear, moving away", {0.7501f, 0}, {1, 0}, 5.0f, false, 0, {}, {}},
    };
    for (const Case& row : cases) {
        const std::vector<CastHit> hits = scene.world.CircleCastAll(row.origin, 0.25f, row.direction, row.length);
        ASSERT_EQ(hits.size(), row.hit ? 1u : 0u) << row.name;
        // The remaining fields of a row that expects no hit are placeholders, and hits is empty
        // here.
        if (!row.hit) continue;
        EXPECT_NEAR(hits[0].distance, row.distance, 1e-6f) << row.name;
        EXPECT_NEAR(hits[0].point.x, row.point.x, 1e-6f) << row.name;
        EXPECT_NEAR(hits[0].point.y, row.point.y, 1e-6f) << row.name;
        EXPECT_NEAR(hits[0].normal.x, row.normal.x, 1e-6f) << row.name;
        EXPECT_NEAR(hits[0].normal.y, row.normal.y, 1e-6f) << row.name;
    }
}

// One scene is changed step by step, so a check rests on the state left by the steps before it. At
// first the item is met at 1.5 and the brick at 2.25.
TEST(CircleCast, LayersTriggersAndActivationAreReadAtEachQuery) {
    PhysicsScene scene;
    Body& brick = scene.AddBox(0.0, 0.0);
    Body& item = scene.Add(ColliderShape::Circle(0.25f), 0.0, 1.0, "Item", 3);
    item.collider->SetTrigger(true);
    std::vector<CastHit> hits;
    // Refills the outer hits and returns its colliders in hit order, so a later read of hits sees
    // the latest cast.
    const auto cast = [&](LayerMask mask) {
        scene.world.CircleCastAll({0, 3}, 0.25f, {0, -1}, 5.0f, mask, hits);
        std::vector<const Collider*> seen;
        for (const CastHit& hit : hits) seen.push_back(hit.collider);
        return seen;
    };
    // Plain pointers for comparing by identity. Once the item's handle is reset, itemCollider
    // points at a destroyed object, so the last check does not name it.
    const Collider* brickCollider = brick.collider.get();
    const Collider* itemCollider = item.collider.get();

    EXPECT_EQ(cast(kEveryLayer), (std::vector<const Collider*>{itemCollider, brickCollider})) << "trigger reported";
    EXPECT_EQ(cast(LayerBit(0)), (std::vector<const Collider*>{brickCollider})) << "layer 3 masked out";
    EXPECT_EQ(cast(LayerBit(3)), (std::vector<const Collider*>{itemCollider})) << "layer 0 masked out";

    // The active flag and the pose are plain fields of the owner, so a write to them is followed
    // by PoseChanged before the next cast. SetEnabled acts on the collider itself and gets no such
    // call.
    brick.owner->active = false;
    brick.collider->PoseChanged();
    EXPECT_EQ(cast(kEveryLayer), (std::vector<const Collider*>{itemCollider})) << "owner deactivated";
    brick.owner->active = true;
    brick.collider->PoseChanged();
    item.collider->SetEnabled(false);
    EXPECT_EQ(cast(kEveryLayer), (std::vector<const Collider*>{brickCollider})) << "collider disabled";
    item.collider->SetEnabled(true);

    brick.owner->pose.x = 5.0;  // moved out of the path
    brick.collider->PoseChanged();
    EXPECT_EQ(cast(kEveryLayer), (std::vector<const Collider*>{itemCollider})) << "moved away";
    // The fields are x, y, degrees, scale x and scale y. The brick's top is now at 2.5, the centre
    // halts at 2.75, and 3 - 2.75 = 0.25.
    brick.owner->pose = {0.0, 2.0, 0.0, 1.0, 1.0};  // moved in front of the item
    brick.collider->PoseChanged();
    EXPECT_EQ(cast(kEveryLayer), (std::vector<const Collider*>{brickCollider, itemCollider})) << "moved in front";
    EXPECT_EQ(hits[0].distance, 0.25f);

    item.collider.reset();  // destroyed: gone from the next query
    EXPECT_EQ(cast(kEveryLayer), (std::vector<const Collider*>{brickCollider})) << "destroyed";
}

// Distances follow from the outline after scale and turn. The 2 by 1 box turned 90 is 1 wide: 3 -
// 0.5 - 0.25 = 2.25. A half turn carries the offset (2, 0) to (-2, 0), below the falling circle. A
// circle collider stays round, its radius scaled by the larger absolute scale: 0.5 * 2 = 1, so 3 -
// 1 - 0.25 = 1.75.
TEST(CircleCast, FollowsRotatedAndScaledOwners) {
    struct Case {
        const char* name;
        ColliderShape shape;
        Pose pose;
        Vec2 origin;
        Vec2 direction;
        float distance;
        Vec2 normal;
    } const cases[] = {
        // Turned 45 degrees the box stands on a corner at y = √2 / 2: met there, straight up.
        {"box turned 45", ColliderShape::Box({1, 1}), {0, 0, 45, 1, 1}, {0, 2}, {0, -1}, 2.0f - kHalfRoot2 - 0.25f,
         {0, 1}},
        {"box turned 90 keeps exact faces", ColliderShape::Box({2, 1}), {0, 0, 90, 1, 1}, {3, 0}, {-1, 0}, 2.25f,
         {1, 0}},
        // Scaled (2, 0.5) the box spans x -1..1 and y -0.25..0.25.
        {"box scaled", ColliderShape::Box({1, 1}), {0, 0, 0, 2, 0.5}, {0.9f, 2}, {0, -1}, 1.5f, {0, 1}},
        {"box with offset, turned 180", ColliderShape::Box({1, 1}, {2, 0}), {0, 0, 180, 1, 1}, {-2, 3}, {0, -1},
         2.25f, {0, 1}},
        // Mirrored in x, the triangle lacking its top-right corner lacks its top-left one.
        {"triangle mirrored", CellOutline(1, 0.5f), {0, 0, 0, -1, 1}, {-1, 1}, {1, -1}, kRoot2 - 0.25f,
         {-kHalfRoot2, kHalfRoot2}},
        // A quarter turn carries the solid bottom-left corner to the bottom right.
        {"triangle turned 90", CellOutline(1, 0.5f), {0, 0, 90, 1, 1}, {-1, 1}, {1, -1}, kRoot2 - 0.25f,
         {-kHalfRoot2, kHalfRoot2}},
        {"cell outline in board units", CellOutline(0, 32.0f), {0, 0, 0, 1.0 / 64.0, 1.0 / 64.0}, {0, 2}, {0, -1},
         1.25f, {0, 1}},
        {"circle scaled by its larger axis", ColliderShape::Circle(0.5f), {0, 0, 0, 0.5, -2}, {3, 0}, {-1, 0}, 1.75f,
         {1, 0}},
    };
    for (const Case& row : cases) {
        PhysicsScene scene;
        Body& body = scene.Add(row.shape, 0.0, 0.0);
        body.owner->pose = row.pose;
        const std::vector<CastHit> hits = scene.world.CircleCastAll(row.origin, 0.25f, row.direction, 5.0f);
        ASSERT_EQ(hits.size(), 1u) << row.name;
        EXPECT_NEAR(hits[0].distance, row.distance, 1e-6f) << row.name;
        EXPECT_NEAR(hits[0].normal.x, row.normal.x, 1e-6f) << row.name;
        EXPECT_NEAR(hits[0].normal.y, row.normal.y, 1e-6f) << row.name;
    }
}

TEST(CircleCast, SqueezedOwnersAndBadCastsReportNothing) {
    PhysicsScene scene;
    Body& box = scene.AddBox(0.0, 0.0);
    box.owner->pose.scaleY = 0.0;
    EXPECT_TRUE(scene.world.CircleCastAll({0, 2}, 0.25f, {0, -1}, 5.0f).empty()) << "scale 0";
    // Restored so that the box blocks the path again: the empty results below then come from
    // refusing the cast, not from a missing target.
    box.owner->pose.scaleY = 1.0;
    box.collider->PoseChanged();

    // Starts after the scale 0 cast, so the four lines counted belong to the four bad casts, one
    // for each.
    logging::Capture capture;
    const float nan = std::nanf("");
    EXPECT_TRUE(scene.world.CircleCastAll({0, 2}, -0.25f, {0, -1}, 5.0f).empty());
    EXPECT_TRUE(scene.world.CircleCastAll({0, 2}, 0.25f, {0, -1}, -1.0f).empty());
    EXPECT_TRUE(scene.world.CircleCastAll({nan, 2}, 0.25f, {0, -1}, 5.0f).empty());
    EXPECT_TRUE(scene.world.CircleCastAll({0, 2}, 0.25f, {0, nan}, 5.0f).empty());
    EXPECT_EQ(capture.Lines().size(), 4u);
    EXPECT_TRUE(capture.Contains("World.CircleCastAll > bad cast"));
}

TEST(CircleCast, ReusesTheCallersVector) {
    PhysicsScene scene;
    scene.AddBox(0.0, 0.0);
    // Five stale entries: appending would give 6, while a cleared vector holds the single hit.
    std::vector<CastHit> hits(5);
    scene.world.CircleCastAll({0, 2}, 0.25f, {0, -1}, 5.0f, kEveryLayer, hits);
    EXPECT_EQ(hits.size(), 1u) << "cleared before it is filled";
}

}  // namespace
}  // namespace physics2d::testing
