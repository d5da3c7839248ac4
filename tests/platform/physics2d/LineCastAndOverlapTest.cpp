/*
 * Checks segment casts and circle overlaps, first on a game-like board of small scaled cells, then
 * on unit shapes with exact contact distances. Board creates the bricks and turns the colliders
 * found back into readable cell numbers, so expectations can be written as lists of cells.
 * Comparing whole lists checks the order as well: casts go by distance, with creation order
 * settling ties, and overlaps go by creation order. The last test holds the three kinds of query
 * to the same rule, that touching at exactly the distance counts.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "tests/platform/physics2d/PhysicsScene.h"

namespace physics2d::testing {
namespace {

// A board of bricks in board units (cells of 64, outlines of ±32) under a board scale of 1/640,
// so that a cell is 0.1 world units wide; cell (column, row) has its centre at
// (column * 0.1, -row * 0.1).
struct Board {
    PhysicsScene scene;
    static constexpr double kCell = 0.1;

    // Rows grow downwards, hence the negative y. The scale is set after Add and turns ±32 into
    // ±0.05. One name is pushed per body, so bricks must be added through here and not straight to
    // scene, or names would no longer line up with scene.bodies.
    Body& Brick(int column, int row, int shapeCode = 0) {
        Body& body = scene.Add(CellOutline(shapeCode, 32.0f), column * kCell, -row * kCell);
        body.owner->pose.scaleX = body.owner->pose.scaleY = 1.0 / 640.0;
        names.push_back(column * 100 + row);
        return body;
    }
    // The column * 100 + row of each hit, in hit order.
    std::vector<int> Cells(const std::vector<CastHit>& hits) const {
        // Looks a hit up by collider identity. A collider that belongs to no body adds nothing, so
        // it would show as a list that is too short.
        std::vector<int> cells;
        for (const CastHit& hit : hits) {
            for (std::size_t index = 0; index < scene.bodies.size(); ++index) {
                if (scene.bodies[index]->collider.get() == hit.collider) cells.push_back(names[index]);
            }
        }
        return cells;
    }
    std::vector<int> Cells(const std::vector<const Collider*>& colliders) const {
        std::vector<int> cells;
        for (const Collider* collider : colliders) {
            for (std::size_t index = 0; index < scene.bodies.size(); ++index) {
                if (scene.bodies[index]->collider.get() == collider) cells.push_back(names[index]);
            }
        }
        return cells;
    }

    // Parallel to scene.bodies: the same index means the same brick. Column 3, row 1 is 301, which
    // stays unambiguous while rows are below 100.
    std::vector<int> names;
};

// The strikes run along cell centres: y -0.1 is the middle of row 1, whose cells span
// -0.15..-0.05, so the rows beside it are not touched. The leftward strike expects the same cells
// reversed, which creation order could not give. A start at x 0.31 lies within column 3
// (0.25..0.35), and that cell comes first.
TEST(LineCast, ThroughARowOrAColumnHitsExactlyThoseCells) {
    Board board;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 5; ++column) board.Brick(column, row);
    }
    struct Case {
        const char* name;
        Vec2 from;
        Vec2 to;
        std::vector<int> cells;
    } const cases[] = {
        {"row strike from a cell left of the board", {-0.1f, -0.1f}, {1.6f, -0.1f}, {1, 101, 201, 301, 401}},
        {"row strike leftwards", {1.6f, -0.1f}, {-0.1f, -0.1f}, {401, 301, 201, 101, 1}},
        {"column strike downwards", {0.2f, 0.05f}, {0.2f, -1.05f}, {200, 201, 202}},
        {"starting inside a cell", {0.31f, 0.0f}, {0.6f, 0.0f}, {300, 400}},
        {"passes above the board", {-0.1f, 0.1f}, {1.6f, 0.1f}, {}},
    };
    for (const Case& row : cases) {
        EXPECT_EQ(board.Cells(board.scene.world.LineCastAll(row.from, row.to)), row.cells) << row.name;
    }
}

TEST(LineCast, ReportsDistanceAlongTheSegmentAndTheFaceEntered) {
    Board board;
    board.Brick(0, 0);
    board.Brick(1, 0, 3);  // lacks its bottom-left corner: the diagonal faces down and left
    // The segment is 0.6 long. It meets the square's left face at x -0.05, after 0.2, and the
    // triangle's diagonal at x 0.1, after 0.35.
    const std::vector<CastHit> across = board.scene.world.LineCastAll({-0.25f, 0.0f}, {0.35f, 0.0f});
    ASSERT_EQ(across.size(), 2u);
    EXPECT_NEAR(across[0].distance, 0.2f, 1e-6f);
    EXPECT_NEAR(across[0].fraction, 0.2f / 0.6f, 1e-6f);
    EXPECT_EQ(across[0].normal, (Vec2{-1.0f, 0.0f}));
    EXPECT_NEAR(across[0].point.x, -0.05f, 1e-6f);
    EXPECT_EQ(across[0].point, across[0].centroid) << "a line's centroid is its contact point";
    // Leaving the square at x 0.05 the segment enters the triangle's diagonal at its middle (0.1, 0).
    EXPECT_NEAR(across[1].distance, 0.35f, 1e-6f);
    EXPECT_NEAR(across[1].normal.x, -0.70710678f, 1e-6f);
    EXPECT_NEAR(across[1].normal.y, -0.70710678f, 1e-6f);

    // The start is 0.02 below the top face, 0.05 from either side and 0.08 from the bottom. The
    // normal is therefore up, here the same way as the segment, so it does not come from reversing
    // the direction.
    const std::vector<CastHit> inside = board.scene.world.LineCastAll({0.0f, 0.03f}, {0.0f, 0.5f});
    ASSERT_EQ(inside.size(), 1u);
    EXPECT_EQ(inside[0].distance, 0.0f);
    EXPECT_EQ(inside[0].normal, (Vec2{0.0f, 1.0f})) << "least penetrated face";
    EXPECT_EQ(board.scene.world.LineCastAll({0.0f, 0.0f}, {0.0f, 0.0f}).size(), 1u) << "a point inside";
    EXPECT_TRUE(board.scene.world.LineCastAll({0.0f, 0.5f}, {0.0f, 0.5f}).empty()) << "a point outside";
}

// With radius 0.1 around (0.2, -0.2), straight neighbours begin 0.05 away and the near corners of
// diagonal ones 0.0707 away, while the outer ring begins at 0.15. The cut face of the triangle at
// (1, 1) is 0.1414 away and stays out of reach. Bricks are created row by row, which is the order
// of the expected list.
TEST(OverlapCircle, SurroundBlastReachesTheEightNeighboursButNotAnOpenCorner) {
    Board board;
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column) {
            // The top-left neighbour of the bomb at (2, 2) is a triangle whose open corner
            // (bottom-right) faces the bomb; the top-right one shows its solid corner.
            const int shape = (column == 1 && row == 1) ? 2 : (column == 3 && row == 1) ? 1 : 0;
            board.Brick(column, row, shape);
        }
    }
    const std::vector<const Collider*> struck =
        board.scene.world.OverlapCircleAll({0.2f, -0.2f}, static_cast<float>(Board::kCell));
    EXPECT_EQ(board.Cells(struck), (std::vector<int>{201, 301, 102, 202, 302, 103, 203, 303}))
        << "creation order, the bomb itself included, the open corner at (1, 1) left out";
    EXPECT_TRUE(board.scene.world.OverlapCircleAll({0.2f, -0.2f}, 0.1f, LayerBit(1)).empty()) << "masked";
}

// Unit boxes at (0, 0) and (0, -1) share the edge y = -0.5, a circle of radius 0.5 stands apart at
// (10, 0); every value here is exact in binary.
TEST(TouchCounts, AtExactlyTheDistance) {
    PhysicsScene scene;
    Body& upper = scene.AddBox(0.0, 0.0);
    Body& lower = scene.AddBox(0.0, -1.0);
    Body& item = scene.Add(ColliderShape::Circle(0.5f), 10.0, 0.0, "Item");
    // Turns either result type into short numbers, with 0 for a collider that is none of the
    // three. The decay strips const and the reference from the entry's type, without which the
    // comparison with CastHit would be false; if constexpr then keeps entry.collider from being
    // compiled for plain pointers.
    const auto ids = [&](const auto& found) {
        std::vector<int> result;
        for (const auto& entry : found) {
            const Collider* collider;
            if constexpr (std::is_same_v<std::decay_t<decltype(entry)>, CastHit>) {
                collider = entry.collider;
            } else {
                collider = entry;
            }
            result.push_back(collider == upper.collider.get()   ? 1
                             : collider == lower.collider.get() ? 2
                             : collider == item.collider.get()  ? 3
                                                                : 0);
        }
        return result;
    };
    // Queries are called through a const reference, so they must stay const members.
    const World& world = scene.world;
    EXPECT_EQ(ids(world.LineCastAll({-2, 0}, {-0.5f, 0})), (std::vector<int>{1})) << "line ends on the face";
    EXPECT_EQ(ids(world.LineCastAll({-2, 0}, {-0.5001f, 0})), (std::vector<int>{})) << "line ends short";
    // Both boxes are entered at x -0.5, the same distance of 1.5, so creation order decides.
    EXPECT_EQ(ids(world.LineCastAll({-2, -0.5f}, {2, -0.5f})), (std::vector<int>{1, 2})) << "along the seam";
    EXPECT_EQ(ids(world.LineCastAll({-2, 0.5f}, {2, 0.5f})), (std::vector<int>{1})) << "along the top face";
    EXPECT_EQ(ids(world.OverlapCircleAll({1.5f, 0}, 1.0f)), (std::vector<int>{1})) << "circle on the face";
    EXPECT_EQ(ids(world.OverlapCircleAll({1.5f, 0}, 0.999f)), (std::vector<int>{}));
    EXPECT_EQ(ids(world.OverlapCircleAll({0, 1.25f}, 0.75f)), (std::vector<int>{1}));
    // The centre ends at y 1 and its radius of 0.5 reaches the top face at y 0.5 exactly.
    EXPECT_EQ(ids(world.CircleCastAll({0, 2}, 0.5f, {0, -1}, 1.0f)), (std::vector<int>{1})) << "cast ends touching";
    EXPECT_EQ(ids(world.CircleCastAll({3, 0}, 0.5f, {-1, 0}, 2.0f)), (std::vector<int>{1}));
    EXPECT_EQ(ids(world.CircleCastAll({3, 0}, 0.5f, {-1, 0}, 1.99f)), (std::vector<int>{}));
    EXPECT_EQ(ids(world.OverlapCircleAll({10.75f, 0}, 0.25f)), (std::vector<int>{3})) << "circle on a circle";
    EXPECT_EQ(ids(world.OverlapCircleAll({10.0f, 0.75f}, 0.25f)), (std::vector<int>{3}));
    EXPECT_EQ(ids(world.OverlapCircleAll({10.75f, 0}, 0.2499f)), (std::vector<int>{}));
    // Contact needs 0.5 + 0.25 = 0.75 between the centres: 12 - 1.25 = 10.75 just gets there, and
    // a cast 0.0001 shorter does not.
    EXPECT_EQ(ids(world.CircleCastAll({12, 0}, 0.25f, {-1, 0}, 1.25f)), (std::vector<int>{3})) << "cast ends touching";
    EXPECT_EQ(ids(world.CircleCastAll({12, 0}, 0.25f, {-1, 0}, 1.2499f)), (std::vector<int>{}));
    EXPECT_EQ(ids(world.LineCastAll({12, 0}, {10.5f, 0})), (std::vector<int>{3})) << "line ends on the circle";
    // The line y = 0.5 is one radius above the centre and touches the circle in the single point
    // (10, 0.5).
    EXPECT_EQ(ids(world.LineCastAll({12, 0.5f}, {8, 0.5f})), (std::vector<int>{3})) << "line grazes the circle";
    EXPECT_EQ(ids(world.LineCastAll({12, 0.5001f}, {8, 0.5001f})), (std::vector<int>{}));
}

}  // namespace
}  // namespace physics2d::testing
