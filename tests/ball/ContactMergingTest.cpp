#include "ball/ContactMerging.h"

#include <gtest/gtest.h>

#include <string>

#include "ball/CombineCast.h"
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
    // Brick 2 left of brick 1, its top-right corner on brick 1's top-left corner; met from above.
    struct Case {
        engine::Vec2 offset1, offset2;  // contact centres from the corner
        bool merged;
    };
    const Case cases[] = {
        {{0.001f, 0.024f}, {-0.001f, 0.024f}, true},    // above the edge, near the corner
        {{0.001f, 0.007f}, {-0.001f, 0.007f}, false},   // level with the edge (within N0_3_1)
        {{0.003f, 0.024f}, {-0.003f, 0.024f}, false},   // taxicab 0.027 from the corner: too far
        {{0.001f, 0.024f}, {-0.001f, 0.0078f}, false},  // one centre level with the edge is enough
    };
    engine::Vec2 corner(-kHalf, kHalf);
    for (const Case& row : cases) {
        ContactMerging::Input input{CellAt({0.0f, 0.0f}), CellAt({-2.0f * kHalf, 0.0f}), 0, 0,
                                    corner + row.offset1, corner + row.offset2};
        EXPECT_EQ(ContactMerging::Decide(input, kClass2).combine, row.merged)
            << row.offset1.x << "," << row.offset1.y << " " << row.offset2.x << "," << row.offset2.y;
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
        {{-0.01f, -0.01f}, {0.0f, -0.02f}, 4, true},  // on the corner's x
        {{-0.01f, -0.01f}, {-0.02f, 0.0f}, 4, true},  // on the corner's y
        {{-0.01f, -0.01f}, {0.01f, -0.02f}, 4, true}, {{-0.01f, -0.01f}, {-0.02f, -0.02f}, 7, true},
    };
    for (const Case& row : cases) {
        EXPECT_EQ(ContactMerging::CheckIsBallBackGround(row.p1, row.p2, q, row.dir), row.result) << row.dir;
    }
}

TEST(ContactMerging, DiagonalEntryWithQuadrantVetoIsNotMerged) {
    // Top-left corner, square with a shape-1 brick up-left: "3 & B4 -> D".
    engine::Vec2 corner(-kHalf, kHalf);
    ContactMerging::Input input{CellAt({0.0f, 0.0f}), CellAt({-2.0f * kHalf, 2.0f * kHalf}), 0, 1, {}, {}};
    input.c1 = corner + engine::Vec2(-0.01f, -0.009f);
    input.c2 = corner + engine::Vec2(-0.009f, -0.01f);
    ContactMerging::Verdict vetoed = ContactMerging::Decide(input, kClass2);
    EXPECT_FALSE(vetoed.combine);
    EXPECT_FALSE(vetoed.diagonal);
    input.c2 = corner + engine::Vec2(-0.009f, 0.01f);
    ContactMerging::Verdict merged = ContactMerging::Decide(input, kClass2);
    EXPECT_TRUE(merged.combine);
    EXPECT_TRUE(merged.diagonal);
    EXPECT_FALSE(merged.diagonalLine);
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
