// Brick outlines and shape codes by kind, template and board family, as the ball's casts see them,
// and the wall layer.

#include <string>
#include <vector>

#include "board/pieces/BrickShape.h"
#include "board/pieces/WallLayer.h"
#include "platform/colliders/BoxCollider2D.h"
#include "tests/board/PieceFixture.h"

namespace {

using physics2d::Vec2;

// Takes bricks from pools onto a board and compares their collider corners and shape codes with
// tables, then casts a circle and a line through the physics world to see what the colliders stop.
// A square reaches 39 units from its centre on the 9-column board and 32 on the 11-column one. The
// template is registered and pooled, and the board family chosen, before a brick is taken. The
// board, the physics world and the pool helpers come from the base fixture.
class BrickShapeTest : public PieceFixture {};

TEST_F(BrickShapeTest, OutlineAndShapeCodeOfEachKind) {
    struct Row {
        BrickType kind;
        const char* templateName;
        bool eleven;
        int code;
        std::vector<Vec2> outline;
    };
    // Corner order counts as well as position: the Brick3 triangle starts at (-39, 39) on 9
    // columns and at (32, 32) on 11, though both outlines leave out the lower-left corner.
    const std::vector<Row> rows = {
        {BrickType::Triangle_RB, "Brick3", false, 3, {{-39, 39}, {39, 39}, {39, -39}}},
        {BrickType::Triangle_RB, "Brick3", true, 3, {{32, 32}, {32, -32}, {-32, 32}}},
        {BrickType::Triangle_LB, "Brick4", false, 4, {{-39, -39}, {39, -39}, {39, 39}}},
        {BrickType::Triangle_LT, "Brick1", true, 1, {{-32, 32}, {-32, -32}, {32, -32}}},
        {BrickType::NMTriangle_RT, "Brick2_lock", false, 2, {{39, 39}, {-39, -39}, {-39, 39}}},
        {BrickType::NMNormal_ND, "Brick_lock_0", false, 0, {{-39, 39}, {-39, -39}, {39, -39}, {39, 39}}},
        {BrickType::NMTriangle_LT_ND, "Brick_lock_1", true, 1, {{-32, 32}, {-32, -32}, {32, -32}}},
        // Bombs and turn bricks are squares whatever digits their names hold.
        {BrickType::HorizontalBomb, "Brick_HBomb", true, 0, {{-32, 32}, {-32, -32}, {32, -32}, {32, 32}}},
        {BrickType::TurnChange_NM, "Brick_TurnChange_lock", false, 0, {{-39, 39}, {-39, -39}, {39, -39}, {39, 39}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.templateName + std::string(row.eleven ? " on 11 columns" : " on 9 columns"));
        RegisterBrickTemplate(row.templateName);
        Pool(kBrickFolder, row.templateName, 1);
        SetElevenColumns(row.eleven);
        Brick* brick = TakeBrick(row.templateName, row.kind, 5);
        ASSERT_NE(brick, nullptr);
        EXPECT_EQ(brick->GetBricktype_ByName(), row.code);
        const auto points = brick->_collider->Points();
        EXPECT_EQ(std::vector<Vec2>(points.begin(), points.end()), row.outline);
        // The brick is given back before the next row, which may switch the board family.
        brick->Destroy2();
    }
    // The outline fills the cell although the picture is drawn smaller on the 11-column board.
    EXPECT_EQ(brick_shape::OutlineOf(BrickType::Normal, BoardFamily::kEleven).Corners()[0], (Vec2{-32, 32}));
}

// The second argument is the code held so far. "Brick(Clone)" carries no code and returns the 2
// passed in, while a bomb or turn-change name gives 0 even with a digit at its end.
TEST_F(BrickShapeTest, ShapeCodeFromNamesKeepsTheOldCodeForANameWithoutOne) {
    EXPECT_EQ(brick_shape::CodeFromName("Brick4_lock(Clone)", 0), 4);
    EXPECT_EQ(brick_shape::CodeFromName("Brick_SBomb1(Clone)", 3), 0);
    EXPECT_EQ(brick_shape::CodeFromName("Brick_TurnChange3", 2), 0);
    EXPECT_EQ(brick_shape::CodeFromName("Brick(Clone)", 2), 2);
}

TEST_F(BrickShapeTest, BallFromTheLowerLeftMeetsTheDiagonalOfAnOpenCornerTriangle) {
    RegisterBrickTemplate("Brick3");
    Pool(kBrickFolder, "Brick3", 1);
    SetElevenColumns(false);
    Brick* brick = TakeBrick("Brick3", BrickType::Triangle_RB, 5);
    ASSERT_NE(brick, nullptr);

    // The circle heads for the cell's centre along a unit vector. The diagonal from (-39, 39) to
    // (39, -39) passes through that centre, so contact is at (0, 0); a square would have stopped
    // the ball at its corner (-39, -39).
    const Vec2 direction{0.70710678f, 0.70710678f};
    const auto hits = world.CircleCastAll({-100.0f, -100.0f}, 0.5f, direction, 300.0f);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(physics2d::Collider2D::ObjectOf(hits[0].collider), brick->GetObject());
    EXPECT_NEAR(hits[0].normal.x, -0.70710678f, 1e-5f);
    EXPECT_NEAR(hits[0].normal.y, -0.70710678f, 1e-5f);
    EXPECT_NEAR(hits[0].point.x, 0.0f, 1e-3f);
    EXPECT_NEAR(hits[0].point.y, 0.0f, 1e-3f);
}

TEST_F(BrickShapeTest, WallLayerReachesTwoLevelsBelowTheWalls) {
    engine::Object* walls = engine::CreateObject("Wall", board);
    engine::Object* left = engine::CreateObject("Wall_Left", walls);
    engine::Object* sprite = engine::CreateObject("Sprite", left);
    sprite->AddComponent<physics2d::BoxCollider2D>();
    engine::Object* deeper = engine::CreateObject("Detail", sprite);
    // One level too deep for Apply, with a layer of its own, so that reaching too far would
    // overwrite the 4.
    deeper->SetLayer(4);

    WallLayer::Apply(*walls);

    EXPECT_EQ(walls->Layer(), 9);
    EXPECT_EQ(left->Layer(), 9);
    EXPECT_EQ(sprite->Layer(), 9);
    EXPECT_EQ(deeper->Layer(), 4);
    // The aim guide's wall mask finds the wall's collider.
    const auto hits = world.LineCastAll({-5.0f, 0.0f}, {5.0f, 0.0f}, physics2d::LayerBit(WallLayer::kLayer));
    // Only the sprite carries a collider, and the mask lets it through only because Apply moved it
    // to layer 9.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(physics2d::Collider2D::ObjectOf(hits[0].collider), sprite);
}

}  // namespace
