#include "ball/flight/ContactMerging.h"

#include <gtest/gtest.h>

#include <string>

#include "ball/flight/CombineCast.h"
#include "tests/ball/BallBoard.h"

namespace {

using Corner = ContactMerging::Corner;
constexpr float kHalf = 0.05f;  // half a cell in world units
const ContactMerging::Tolerances kClass2 = ball_testing::ValuesOfClass(2).tolerances;

physics2d::Aabb CellAt(engine::Vec2 centre) {
    return {{centre.x - kHalf, centre.y - kHalf}, {centre.x + kHalf, centre.y + kHalf}};
}

engine::Vec2 Offset(Corner corner) {
    switch (corner) {
        case Corner::TL: return {-kHalf, kHalf};
        case Corner::BL: return {-kHalf, -kHalf};
        case Corner::TR: return {kHalf, kHalf};
        default: return {kHalf, -kHalf};
    }
}

// Which relation of brick 2 each corner of brick 1 lists, as the merge table gives it per cell:
// S side, V vertical, d diagonal, L diagonal along a line, "" never merged. [corner][shape 1][shape 2].
const char* const kListed[4][5][5] = {
    {{"SV", "Vd", "SV", "Sd", "SV"}, {"SVL", "VL", "SV", "Sd", "SVL"}, {"SV", "Vd", "SV", "Sd", "SV"},
     {"SVd", "Vd", "SV", "SL", "SVd"}, {"", "", "", "", ""}},
    {{"SV", "SV", "Vd", "SV", "Sd"}, {"SVd", "SV", "Vd", "SV", "Sd"}, {"SVd", "SV", "VL", "SVd", "Sd"},
     {"", "", "", "", ""}, {"SVd", "SV", "Vd", "SVd", "SL"}},
    {{"SV", "SV", "Sd", "SV", "Vd"}, {"", "", "", "", ""}, {"SVd", "SVd", "SL", "SV", "Vd"},
     {"SV", "SV", "Sd", "SV", "Vd"}, {"SVd", "SVd", "Sd", "SV", "VL"}},
    {{"SV", "Sd", "SV", "Vd", "SV"}, {"SVd", "SL", "SVd", "Vd", "SV"}, {"", "", "", "", ""},
     {"SVd", "Sd", "SVd", "VL", "SV"}, {"SVd", "Sd", "SV", "Vd", "SV"}},
};

// The corner of brick 2 that lies on brick 1's corner for each relation (side, vertical, diagonal).
Corner Brick2Corner(Corner q, int relation) {
    static const Corner kCorners[4][3] = {
        {Corner::TR, Corner::BL, Corner::BR},  // TL: left, above, up-left
        {Corner::BR, Corner::TL, Corner::TR},  // BL: left, below, down-left
        {Corner::TL, Corner::BR, Corner::BL},  // TR: right, above, up-right
        {Corner::BL, Corner::TR, Corner::TL},  // BR: right, below, down-right
    };
    return kCorners[q - 1][relation];
}

TEST(ContactMerging, EachCornerDetectsExactlyTheListedNeighbour) {
    const engine::Vec2 origin(0.0f, 0.0f);
    const float e = 0.011f;  // both offsets above N0_3_1, taxicab below N0_2: every test passes
    for (int q = 1; q <= 4; ++q) {
        auto corner = static_cast<Corner>(q);
        engine::Vec2 at = origin + Offset(corner);
        float sx = at.x > 0 ? 1.0f : -1.0f;
        float sy = at.y > 0 ? 1.0f : -1.0f;
        for (int shape1 = 0; shape1 < 5; ++shape1) {
            for (int shape2 = 0; shape2 < 5; ++shape2) {
                std::string listed = kListed[q - 1][shape1][shape2];
                for (int relation = 0; relation < 3; ++relation) {
                    SCOPED_TRACE("corner " + std::to_string(q) + " shapes " + std::to_string(shape1) + "," +
                                 std::to_string(shape2) + " relation " + std::to_string(relation));
                    ContactMerging::Input input;
                    input.bounds1 = CellAt(origin);
                    input.bounds2 = CellAt(at - Offset(Brick2Corner(corner, relation)));
                    input.shape1 = shape1;
                    input.shape2 = shape2;
                    // The two centres in different quadrants of the corner: no quadrant test vetoes.
                    input.c1 = at + engine::Vec2(sx * e, sy * e);
                    input.c2 = at + engine::Vec2(-sx * e, sy * e);
                    ContactMerging::Verdict verdict = ContactMerging::Decide(input, kClass2);
                    ASSERT_EQ(verdict.nearest, corner);
                    bool expected = relation == 0   ? listed.find('S') != std::string::npos
                                    : relation == 1 ? listed.find('V') != std::string::npos
                                                    : listed.find_first_of("dL") != std::string::npos;
                    EXPECT_EQ(verdict.combine, expected);
                    bool diagonal = relation == 2 && expected;
                    EXPECT_EQ(verdict.diagonal, diagonal);
                    EXPECT_EQ(verdict.diagonalLine, diagonal && listed.find('L') != std::string::npos);
                }
            }
        }
    }
}

TEST(ContactMerging, SeamOfTwoSquaresMergesOnlyOffTheEdgeLineAndNearTheCorner) {
    // Brick 2 on brick 1's top-left corner: left of it (its top-right corner there), met from above
    // at the seam (test Y), or above it (its bottom-left corner there), met from the left (test X).
    struct Case {
        bool above;                     // brick 2 above brick 1, else to its left
        engine::Vec2 offset1, offset2;  // contact centres from the corner
        bool merged;
    };
    const Case cases[] = {
        {false, {0.001f, 0.024f}, {-0.001f, 0.024f}, true},    // above the edge, near the corner
        {false, {0.001f, 0.007f}, {-0.001f, 0.007f}, false},   // level with the edge (within N0_3_1)
        {false, {0.003f, 0.024f}, {-0.003f, 0.024f}, false},   // taxicab 0.027 from the corner: too far
        {false, {0.001f, 0.024f}, {-0.001f, 0.0078f}, false},  // one centre level with the edge is enough
        {false, {0.001f, 0.0252f}, {-0.001f, 0.0252f}, true},  // taxicab 0.0262, just inside N0_2 = 0.02625
        {false, {0.001f, 0.0253f}, {-0.001f, 0.0253f}, false}, // taxicab 0.0263, just outside
        // The same seam turned a quarter: the offsets trade axes.
        {true, {-0.024f, -0.001f}, {-0.024f, 0.001f}, true},
        {true, {-0.007f, -0.001f}, {-0.007f, 0.001f}, false},
        {true, {-0.024f, -0.003f}, {-0.024f, 0.003f}, false},
        {true, {-0.024f, -0.001f}, {-0.0078f, 0.001f}, false},
        {true, {-0.0252f, -0.001f}, {-0.0252f, 0.001f}, true},
        {true, {-0.0253f, -0.001f}, {-0.0253f, 0.001f}, false},
    };
    engine::Vec2 corner(-kHalf, kHalf);
    for (const Case& row : cases) {
        engine::Vec2 brick2 = row.above ? engine::Vec2(0.0f, 2.0f * kHalf) : engine::Vec2(-2.0f * kHalf, 0.0f);
        ContactMerging::Input input{CellAt({0.0f, 0.0f}), CellAt(brick2), 0, 0, corner + row.offset1,
                                    corner + row.offset2};
        EXPECT_EQ(ContactMerging::Decide(input, kClass2).combine, row.merged)
            << (row.above ? "above " : "left ") << row.offset1.x << "," << row.offset1.y << " " << row.offset2.x
            << "," << row.offset2.y;
    }
}

TEST(ContactMerging, EachDistanceTestAtItsOwnLimits) {
    // Binary-exact tolerances and offsets, so that a point exactly at a bound lands on it.
    const ContactMerging::Tolerances exact{0.25f, 0.375f, 0.0625f, 0.5f};  // N0_2, N0_3, N0_3_1, N0_4
    using TestFunction = bool (*)(engine::Vec2, engine::Vec2, engine::Vec2, const ContactMerging::Tolerances&);
    const TestFunction x = ContactMerging::CheckGroup_Point_XY_1;
    const TestFunction y = ContactMerging::CheckGroup_Point_XY_2;
    const TestFunction three = ContactMerging::CheckGroup_Point_XY2;
    const TestFunction four = ContactMerging::CheckGroup_Point_XY3;
    struct Case {
        const char* what;
        TestFunction test;
        engine::Vec2 offset1, offset2;  // of the two points from the target
        bool result;
    };
    const Case cases[] = {
        {"X: off in x, near", x, {0.125f, 0.0625f}, {-0.125f, -0.0625f}, true},
        {"X: x offset exactly N0_3_1", x, {0.0625f, 0.125f}, {0.125f, 0.0625f}, false},
        {"X: taxicab exactly N0_2", x, {0.125f, 0.125f}, {0.125f, 0.0625f}, false},
        {"X: the second point decides too", x, {0.125f, 0.0625f}, {0.0625f, 0.0625f}, false},
        {"Y: off in y, near", y, {0.0625f, 0.125f}, {-0.0625f, -0.125f}, true},
        {"Y: y offset exactly N0_3_1", y, {0.125f, 0.0625f}, {0.0625f, 0.125f}, false},
        {"Y: taxicab exactly N0_2", y, {0.125f, 0.125f}, {0.0625f, 0.125f}, false},
        {"Y: the second point decides too", y, {0.0625f, 0.125f}, {0.0625f, 0.0625f}, false},
        {"3: both off, beyond N0_2 but within N0_3", three, {0.125f, 0.1875f}, {-0.1875f, 0.125f}, true},
        {"3: x offset exactly N0_3_1", three, {0.0625f, 0.25f}, {0.125f, 0.125f}, false},
        {"3: y offset exactly N0_3_1", three, {0.25f, 0.0625f}, {0.125f, 0.125f}, false},
        {"3: taxicab exactly N0_3", three, {0.1875f, 0.1875f}, {0.125f, 0.125f}, false},
        {"3: within N0_4 is not enough", three, {0.1875f, 0.25f}, {0.125f, 0.125f}, false},
        {"3: the second point decides too", three, {0.125f, 0.125f}, {0.25f, 0.125f}, false},
        {"4: beyond N0_3 but within N0_4", four, {0.1875f, 0.25f}, {-0.25f, -0.1875f}, true},
        {"4: x offset exactly N0_3_1", four, {0.0625f, 0.25f}, {0.125f, 0.125f}, false},
        {"4: y offset exactly N0_3_1", four, {0.25f, 0.0625f}, {0.125f, 0.125f}, false},
        {"4: taxicab exactly N0_4", four, {0.25f, 0.25f}, {0.125f, 0.125f}, false},
        {"4: the second point decides too", four, {0.125f, 0.125f}, {0.25f, 0.25f}, false},
    };
    const engine::Vec2 target(1.0f, -1.0f);
    for (const Case& row : cases) {
        EXPECT_EQ(row.test(target, target + row.offset1, target + row.offset2, exact), row.result) << row.what;
    }
}

TEST(ContactMerging, NearestCornerTieTakesTheLowerNumber) {
    physics2d::Aabb cell = CellAt({0.0f, 0.0f});
    EXPECT_EQ(ContactMerging::NearestCorner(cell, {0.0f, 0.08f}), Corner::TL);   // TL = TR
    EXPECT_EQ(ContactMerging::NearestCorner(cell, {-0.08f, 0.0f}), Corner::TL);  // TL = BL
    EXPECT_EQ(ContactMerging::NearestCorner(cell, {0.08f, 0.0f}), Corner::TR);   // TR = BR
    EXPECT_EQ(ContactMerging::NearestCorner(cell, {0.0f, -0.08f}), Corner::BL);  // BL = BR
}

TEST(ContactMerging, QuadrantTestRefusesOnlyBothPointsStrictlyInside) {
    const engine::Vec2 q(0.0f, 0.0f);
    struct Case {
        engine::Vec2 p1, p2;
        int dir;
        bool result;
    };
    const Case cases[] = {
        {{-0.01f, 0.01f}, {-0.02f, 0.02f}, 1, false}, {{0.01f, 0.01f}, {0.02f, 0.02f}, 2, false},
        {{0.01f, -0.01f}, {0.02f, -0.02f}, 3, false}, {{-0.01f, -0.01f}, {-0.02f, -0.02f}, 4, false},
        // A point on the corner's x or y is not strictly inside, in each quadrant.
        {{-0.01f, 0.01f}, {0.0f, 0.02f}, 1, true},   {{-0.01f, 0.01f}, {-0.02f, 0.0f}, 1, true},
        {{0.01f, 0.01f}, {0.0f, 0.02f}, 2, true},    {{0.01f, 0.01f}, {0.02f, 0.0f}, 2, true},
        {{0.01f, -0.01f}, {0.0f, -0.02f}, 3, true},  {{0.01f, -0.01f}, {0.02f, 0.0f}, 3, true},
        {{-0.01f, -0.01f}, {0.0f, -0.02f}, 4, true},  // on the corner's x
        {{-0.01f, -0.01f}, {-0.02f, 0.0f}, 4, true},  // on the corner's y
        // Either point may be the one outside.
        {{0.0f, 0.02f}, {-0.01f, 0.01f}, 1, true},   {{0.02f, 0.0f}, {0.01f, 0.01f}, 2, true},
        {{-0.01f, -0.01f}, {0.01f, -0.02f}, 4, true}, {{-0.01f, -0.01f}, {-0.02f, -0.02f}, 7, true},
    };
    for (const Case& row : cases) {
        EXPECT_EQ(ContactMerging::CheckIsBallBackGround(row.p1, row.p2, q, row.dir), row.result) << row.dir;
    }
}

TEST(ContactMerging, DiagonalEntryWithQuadrantVetoIsNotMerged) {
    // One diagonal entry "3 & Bk -> D" per quadrant k: brick 2 on the corner diagonally; both
    // contact centres strictly inside the quadrant veto it, one centre across the corner's y lets
    // test 3 decide.
    struct Case {
        const char* what;
        Corner corner;
        int shape1, shape2;
        engine::Vec2 quadrant;  // signs of the quadrant around the corner
    };
    const Case cases[] = {
        {"top-left, 0 and 1: B4", Corner::TL, 0, 1, {-1.0f, -1.0f}},
        {"top-left, 0 and 3: B2", Corner::TL, 0, 3, {1.0f, 1.0f}},
        {"bottom-left, 0 and 2: B1", Corner::BL, 0, 2, {-1.0f, 1.0f}},
        {"top-right, 0 and 4: B3", Corner::TR, 0, 4, {1.0f, -1.0f}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        engine::Vec2 corner = Offset(row.corner);
        ContactMerging::Input input{CellAt({0.0f, 0.0f}), CellAt(corner - Offset(Brick2Corner(row.corner, 2))),
                                    row.shape1, row.shape2, {}, {}};
        engine::Vec2 s = row.quadrant;
        input.c1 = corner + engine::Vec2(0.01f * s.x, 0.009f * s.y);
        input.c2 = corner + engine::Vec2(0.009f * s.x, 0.01f * s.y);
        ContactMerging::Verdict vetoed = ContactMerging::Decide(input, kClass2);
        EXPECT_EQ(vetoed.nearest, row.corner);
        EXPECT_FALSE(vetoed.combine);
        EXPECT_FALSE(vetoed.diagonal);
        input.c2 = corner + engine::Vec2(0.009f * s.x, -0.01f * s.y);
        ContactMerging::Verdict merged = ContactMerging::Decide(input, kClass2);
        EXPECT_TRUE(merged.combine);
        EXPECT_TRUE(merged.diagonal);
        EXPECT_FALSE(merged.diagonalLine);
    }
}

TEST(ContactMerging, MergeTestWritesItsVerdictIntoTheRecord) {
    // Real bricks, so that the bounds come from the hits' colliders and the shapes from the bricks.
    // Brick 1 sits at the origin; the contact centres are given from its top-left corner.
    struct Case {
        const char* what;
        int shape1, shape2;
        float x2, y2;                   // brick 2's centre, board units
        engine::Vec2 offset1, offset2;  // contact centres from the corner, world units
        bool merged, diagonal, alongLine;
    };
    const Case cases[] = {
        {"left neighbour at the seam", 0, 0, -64.0f, 0.0f, {0.001f, 0.024f}, {-0.001f, 0.024f}, true, false, false},
        {"second centre level with the edge", 0, 0, -64.0f, 0.0f, {0.001f, 0.024f}, {-0.001f, 0.007f}, false, false,
         false},
        {"first centre level with the edge", 0, 0, -64.0f, 0.0f, {0.001f, 0.007f}, {-0.001f, 0.024f}, false, false,
         false},
        {"far from the corner", 0, 0, -64.0f, 0.0f, {0.03f, 0.024f}, {0.03f, 0.024f}, false, false, false},
        // A square beside a triangle lacking its top-left corner merges; the other way round the
        // first brick lacks the corner and never does.
        {"square, then a triangle 4 on its left", 0, 4, -64.0f, 0.0f, {0.001f, 0.024f}, {-0.001f, 0.024f}, true,
         false, false},
        {"triangle 4, then a square on its left", 4, 0, -64.0f, 0.0f, {0.001f, 0.024f}, {-0.001f, 0.024f}, false,
         false, false},
        {"diagonal pair", 0, 1, -64.0f, 64.0f, {0.01f, -0.009f}, {-0.009f, 0.01f}, true, true, false},
        {"diagonal pair vetoed", 0, 1, -64.0f, 64.0f, {-0.01f, -0.009f}, {-0.009f, -0.01f}, false, false, false},
        {"diagonal pair along a line", 1, 1, -64.0f, 64.0f, {0.01f, 0.009f}, {0.01f, 0.009f}, true, true, true},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        ball_testing::BallBoard field;
        Brick* first = field.AddBrick(row.shape1, 0.0f, 0.0f);
        Brick* second = field.AddBrick(row.shape2, row.x2, row.y2);
        const engine::Vec2 corner(-kHalf, kHalf);
        physics2d::CastHit hit1, hit2;
        hit1.collider = first->_collider->Body();
        hit2.collider = second->_collider->Body();
        engine::Vec2 c1 = corner + row.offset1;
        engine::Vec2 c2 = corner + row.offset2;
        hit1.centroid = {c1.x, c1.y};
        hit2.centroid = {c2.x, c2.y};
        hit1.normal = {0.0f, 1.0f};
        hit2.normal = {1.0f, 0.0f};
        CombineCast record;
        record.brick_1 = first;
        record.brick_2 = second;
        ContactMerging::CheckDistance_New(hit1, hit2, record, kClass2);
        EXPECT_EQ(record.hitorder, row.merged ? 1 : 0);
        EXPECT_EQ(record.newhitnormal, engine::Vec3(0.0f, 1.0f, 0.0f));  // the first hit's, merged or not
        EXPECT_EQ(record.use_combine_case, row.merged);
        EXPECT_EQ(record.diagonal_group, row.diagonal);
        EXPECT_EQ(record.diagonal_linegroup, row.alongLine);

        // Without the second hit's collider nothing is written.
        hit2.collider = nullptr;
        CombineCast untouched;
        untouched.brick_1 = first;
        untouched.brick_2 = second;
        ContactMerging::CheckDistance_New(hit1, hit2, untouched, kClass2);
        EXPECT_EQ(untouched.hitorder, 0);
        EXPECT_EQ(untouched.newhitnormal, engine::Vec3());
        EXPECT_FALSE(untouched.use_combine_case);
        EXPECT_FALSE(untouched.diagonal_group);
    }
}

TEST(ContactMerging, RecordWithoutBothBricksIsLeftAlone) {
    CombineCast record;
    physics2d::CastHit hit;
    hit.normal = {0.0f, 1.0f};
    ContactMerging::CheckDistance_New(hit, hit, record, kClass2);
    EXPECT_EQ(record.hitorder, 0);
    EXPECT_EQ(record.newhitnormal, engine::Vec3());
    EXPECT_FALSE(record.use_combine_case);
}

}  // namespace
