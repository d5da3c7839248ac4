#include "ball/flight/BallFlight.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "tests/ball/BallBoard.h"

namespace {

using ball_testing::BallBoard;
using ball_testing::kUnit;

engine::Vec3 Unit(float x, float y) { return engine::Vec3(x, y, 0.0f).Normalized(); }

void ExpectDirection(const Ball& ball, engine::Vec3 expected) {
    EXPECT_NEAR(ball.Direction().x, expected.x, 1e-5f);
    EXPECT_NEAR(ball.Direction().y, expected.y, 1e-5f);
}

TEST(BallFlight, FreeStepMovesOneStepAndClearsTheMemoryButNotTheLastContactNames) {
    BallBoard field;
    Ball* ball = field.AddBall(0.0f, 0.0f, Unit(0.6f, 0.8f));
    ball->NewSetCollider(1, "Brick0(Clone)", 1.0f, 2.0f, {}, 0, 0, "Sprite", "Brick1(Clone)", {}, 0, 0);
    engine::Vec3 d = ball->Direction();
    field.flight.Step(*ball);
    EXPECT_EQ(ball->GetObject()->WorldPosition(), engine::Vec3(0.042f * d.x, 0.042f * d.y, 0.0f));
    EXPECT_EQ(ball->new_lastcollider_count, 0);
    EXPECT_EQ(ball->new_lastcollider_name, "");
    EXPECT_EQ(ball->new_lastcollider_name_diff, "Sprite");
    EXPECT_EQ(ball->new_lastcollider_name_diff_2, "Brick1(Clone)");
}

TEST(BallFlight, SingleBounceOnEachWallAndBrickShape) {
    struct Case {
        const char* what;
        std::function<void(BallBoard&)> build;
        float x, y;  // board units
        engine::Vec3 direction, expected;
        const char* remembered;
    };
    auto walls = [](BallBoard& field) { field.AddWalls(-300.0f, 300.0f, 300.0f); };
    auto brick = [](int shape) { return [shape](BallBoard& field) { field.AddBrick(shape, 0.0f, 100.0f); }; };
    const Case cases[] = {
        {"left wall", walls, -274.0f, 0.0f, Unit(-0.6f, 0.8f), Unit(0.6f, 0.8f), "Wall_Left"},
        {"right wall", walls, 274.0f, 0.0f, Unit(0.6f, 0.8f), Unit(-0.6f, 0.8f), "Wall_Right"},
        {"top wall", walls, 0.0f, 274.0f, Unit(0.6f, 0.8f), Unit(0.6f, -0.8f), "Wall_Top"},
        {"square from below", brick(0), 0.0f, 42.0f, Unit(0.0f, 1.0f), Unit(0.0f, -1.0f), "Brick0(Clone)"},
        {"square from below, slanted", brick(0), 0.0f, 42.0f, Unit(0.6f, 0.8f), Unit(0.6f, -0.8f), "Brick0(Clone)"},
        {"square from its left", brick(0), -58.0f, 100.0f, Unit(1.0f, 0.0f), Unit(-1.0f, 0.0f), "Brick0(Clone)"},
        {"triangle 1, its slope from above", brick(1), 0.0f, 130.0f, Unit(0.0f, -1.0f), Unit(1.0f, 0.0f), "Brick0(Clone)"},
        {"triangle 3, its slope from below", brick(3), 0.0f, 70.0f, Unit(0.0f, 1.0f), Unit(-1.0f, 0.0f), "Brick0(Clone)"},
        {"triangle 2, its slope from below", brick(2), 0.0f, 70.0f, Unit(0.0f, 1.0f), Unit(1.0f, 0.0f), "Brick0(Clone)"},
        {"triangle 4, its slope from above", brick(4), 0.0f, 130.0f, Unit(0.0f, -1.0f), Unit(-1.0f, 0.0f), "Brick0(Clone)"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        BallBoard field;
        row.build(field);
        Ball* ball = field.AddBall(row.x * kUnit, row.y * kUnit, row.direction);
        field.flight.Step(*ball);
        ExpectDirection(*ball, row.expected);
        EXPECT_EQ(ball->new_lastcollider_count, 1);
        EXPECT_EQ(ball->new_lastcollider_name, row.remembered);
        bool isWall = std::string(row.remembered).rfind("Wall", 0) == 0;
        EXPECT_EQ(ball->new_lastcollider_name_diff, isWall ? "Sprite" : row.remembered);
        EXPECT_EQ(field.context.lastTouch, isWall ? 10.0f : field.context.gameTime);
    }
}

TEST(BallFlight, TwoBricksAtTheirSeamActAsOneFace) {
    struct Case {
        float x;  // board units: the ball's x below the seam at 0
        bool merged;
    };
    for (Case row : {Case{0.0f, true}, Case{-10.0f, false}}) {
        SCOPED_TRACE(row.x);
        BallBoard field;
        field.context.gameTime = 20.0f;
        Brick* left = field.AddBrick(0, -32.0f, 100.0f, 10, "Brick0_left");
        Brick* right = field.AddBrick(0, 32.0f, 100.0f, 10, "Brick0_right");
        Ball* ball = field.AddBall(row.x * kUnit, 42.0f * kUnit, Unit(0.0f, 1.0f), BallState::Moving, 3);
        field.flight.Step(*ball);
        const CombineCast& record = field.flight.LastRecord();
        EXPECT_EQ(record.use_combine_case, row.merged);
        EXPECT_EQ(record.hitorder, row.merged ? 1 : 0);
        EXPECT_EQ(record.newhitnormal, engine::Vec3(0.0f, -1.0f, 0.0f));
        ExpectDirection(*ball, Unit(0.0f, -1.0f));
        EXPECT_EQ(left->GetHP(), 7);
        EXPECT_EQ(right->GetHP(), row.merged ? 7 : 10);
        EXPECT_EQ(ball->new_lastcollider_count, row.merged ? 2 : 1);
        if (row.merged) {
            EXPECT_EQ(ball->new_lastcollider_name_2, "Brick0_right");
        }
    }
}

TEST(BallFlight, IgnoredFirstBrickDropsTheDiagonalPairWithTheMerge) {
    // A shape-1 brick and a brick up-left of it, meeting at the first one's top-left corner, met
    // from the up-right by a ball of the largest size. Each pair merges as a diagonal one; when the
    // ball remembers the shape-1 brick, the other moves into the first slot and the pair is gone.
    struct Case {
        const char* what;
        int upperShape;
        engine::Vec3 offset;     // the ball's start from the corner, world units
        engine::Vec3 direction;
        bool alongLine;
    };
    const float bisector = engine::Radians(22.5f);
    const engine::Vec3 along(std::cos(bisector), std::sin(bisector), 0.0f);
    const float radius = ball_testing::ValuesOfClass(5).ballRadius;
    const engine::Vec3 apex(radius, radius * std::tan(bisector), 0.0f);  // touching both wedge sides
    const Case cases[] = {
        // The slope and the upright edge of a shape-3 brick form a wedge; the ball runs down its
        // bisector and meets both at once.
        {"wedge", 3, apex + 0.02f * along, -along, false},
        // Two shape-1 bricks: one slope across the seam, the ball already overlapping both.
        {"slope seam", 1, engine::Vec3(0.016f, 0.014f, 0.0f), Unit(-1.0f, -1.0f), true},
    };
    for (const Case& row : cases) {
        for (bool lowerRemembered : {false, true}) {
            SCOPED_TRACE(std::string(row.what) + (lowerRemembered ? ", lower remembered" : ""));
            BallBoard field;
            field.context.values = ball_testing::ValuesOfClass(5);
            Brick* lower = field.AddBrick(1, 0.0f, 0.0f, 10, "Brick_lower");
            Brick* upper = field.AddBrick(row.upperShape, -64.0f, 64.0f, 10, "Brick_upper");
            engine::Vec3 start = BallBoard::World(-32.0f, 32.0f) + row.offset;
            Ball* ball = field.AddBall(start.x, start.y, row.direction);
            if (lowerRemembered) {
                engine::Vec3 at = lower->GetObject()->WorldPosition();
                ball->NewSetCollider(1, "Brick_lower", at.x, at.y, {}, 0, 0, {}, {}, {}, 0, 0);
            }
            field.flight.Step(*ball);
            const CombineCast& record = field.flight.LastRecord();
            EXPECT_EQ(record.name_1, lowerRemembered ? "Brick_upper" : "Brick_lower");
            EXPECT_EQ(record.use_combine_case, !lowerRemembered);
            EXPECT_EQ(record.diagonal_group, !lowerRemembered);
            EXPECT_EQ(record.diagonal_linegroup, !lowerRemembered && row.alongLine);
            EXPECT_EQ(lower->GetHP(), lowerRemembered ? 10 : 9);
            EXPECT_EQ(upper->GetHP(), 9);
            if (lowerRemembered && !row.alongLine) {
                // A plain bounce off the upright edge, not a diagonal sum with the emptied slot.
                ExpectDirection(*ball, Unit(along.x, -along.y));
            }
        }
    }
}

TEST(BallFlight, DiagonalPairSendsTheBallAlongItsWeightedReflections) {
    // A brick at the origin and a diagonal neighbour on its corner, met by a ball of the largest
    // size; the pair merges, so the ball leaves along both reflections summed (r1 off the first
    // slot's normal, r2 off the second's), or, along a line, with the more upward one doubled.
    // It is pushed out from the first slot's contact along its normal and both bricks are hit.
    const float radius = ball_testing::ValuesOfClass(5).ballRadius;
    const float bisector = engine::Radians(22.5f);
    const engine::Vec3 along(std::cos(bisector), std::sin(bisector), 0.0f);
    const engine::Vec3 apex(radius, radius * std::tan(bisector), 0.0f);  // touching both wedge sides
    const float shift = 1.0f * kUnit;                                     // across the wedge's middle
    const engine::Vec3 offMiddle = apex + engine::Vec3(0.0f, shift, 0.0f);
    const float h = std::sqrt(0.5f);
    auto heading = [](float degrees) { return engine::RotateZ(engine::Vec3(1.0f, 0.0f, 0.0f), degrees); };
    struct Case {
        const char* what;
        int firstShape, secondShape;
        float secondX, secondY;           // board units
        float cornerX, cornerY;           // the corner they share, board units
        engine::Vec3 start, direction;    // the ball's start from the corner, world units
        engine::Vec3 contact;             // the first slot's contact centre from the corner
        const char* firstSlot;
        engine::Vec3 normal;              // the first slot's normal
        bool alongLine;
        engine::Vec3 leaving;
    };
    const Case cases[] = {
        // The slope of a triangle 1 and the upright edge of a triangle 3 above it make a wedge: down
        // its middle both contacts come at once, r1 + r2 sends the ball back the way it came.
        {"wedge, on its middle", 1, 3, -64.0f, 64.0f, -32.0f, 32.0f, apex + 0.02f * along, -along, apex,
         "Brick_first", {h, h, 0.0f}, false, along},
        // One board unit off the middle the upright edge is met first and the slope 0.0012 later,
        // a near tie: the slope's brick has the nearer centre and takes the first slot, with its
        // own (later) contact centre.
        {"wedge, off its middle", 1, 3, -64.0f, 64.0f, -32.0f, 32.0f, offMiddle + 0.02f * along, -along,
         offMiddle - (shift / (along.x + along.y)) * along, "Brick_first", {h, h, 0.0f}, false, along},
        // Two triangles 1 with one slope across their seam, the ball already overlapping both: the
        // first slot's slope and the second's corner at (0.016, 0.014) from the ball's centre. Heading
        // 228 degrees: r1 at 42, r2 at 34.37, r1 the more upward: 2 r1 + r2 at 39.46 degrees.
        {"slope seam, twice the first", 1, 1, -64.0f, 64.0f, -32.0f, 32.0f, {0.016f, 0.014f, 0.0f}, heading(228.0f),
         {0.016f, 0.014f, 0.0f}, "Brick_first", {h, h, 0.0f}, true, heading(39.459f)},
        // Nearer the upper brick: its slope takes the first slot, the lower one's corner the second.
        // Heading 222: r1 at 48, r2 at 55.63, r2 the more upward: r1 + 2 r2 at 53.09 degrees.
        {"slope seam, twice the second", 1, 1, -64.0f, 64.0f, -32.0f, 32.0f, {0.014f, 0.016f, 0.0f},
         heading(222.0f), {0.014f, 0.016f, 0.0f}, "Brick_second", {h, h, 0.0f}, true, heading(53.087f)},
        // The first case upside down (triangles 2 below-left): a slope facing down, met heading up at
        // 132 degrees: r1 at -42, r2 at -34.37, r2 the more upward: r1 + 2 r2 at -36.91 degrees.
        {"slope seam facing down", 2, 2, -64.0f, -64.0f, -32.0f, -32.0f, {0.016f, -0.014f, 0.0f}, heading(132.0f),
         {0.016f, -0.014f, 0.0f}, "Brick_first", {h, -h, 0.0f}, true, heading(-36.913f)},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        BallBoard field;
        field.context.values = ball_testing::ValuesOfClass(5);
        Brick* first = field.AddBrick(row.firstShape, 0.0f, 0.0f, 10, "Brick_first");
        Brick* second = field.AddBrick(row.secondShape, row.secondX, row.secondY, 10, "Brick_second");
        engine::Vec3 corner = BallBoard::World(row.cornerX, row.cornerY);
        engine::Vec3 start = corner + row.start;
        Ball* ball = field.AddBall(start.x, start.y, row.direction);
        field.flight.Step(*ball);
        const CombineCast& record = field.flight.LastRecord();
        EXPECT_EQ(record.name_1, row.firstSlot);
        EXPECT_TRUE(record.use_combine_case);
        EXPECT_TRUE(record.diagonal_group);
        EXPECT_EQ(record.diagonal_linegroup, row.alongLine);
        ExpectDirection(*ball, row.leaving);
        engine::Vec3 pushed = corner + row.contact + row.normal * (radius * 0.01f);
        EXPECT_NEAR(ball->GetObject()->WorldPosition().x, pushed.x, 1e-6f);
        EXPECT_NEAR(ball->GetObject()->WorldPosition().y, pushed.y, 1e-6f);
        EXPECT_EQ(first->GetHP(), 9);
        EXPECT_EQ(second->GetHP(), 9);
        EXPECT_EQ(ball->new_lastcollider_count, 2);
    }
}

TEST(BallFlight, NearTiesGoToTheBrickWhoseCentreIsNearer) {
    // Two bricks side by side, the ball coming up from below them, left of their seam: the right
    // one hangs lower, so the cast meets its corner first, but the left one's centre is nearer.
    // Turned a quarter, the bricks stand one above the other and the ball comes from the left.
    struct Case {
        bool turned;
        float across;   // board units: the ball's offset from the seam, towards the level brick
        float lowerBy;  // board units the hanging brick hangs towards the ball
        const char* first;
    };
    const Case cases[] = {
        // The hanging brick's corner is met 0.375 board units (0.0006) earlier: a near tie.
        {false, 2.0f, 0.5f, "Brick0_level"},
        // Met 3.875 board units (0.006) earlier: the cast's order stands.
        {false, 2.0f, 4.0f, "Brick0_hanging"},
        // From 8 units off the seam the corner is met 2.144 units later than the face would be, so
        // these are 0.00446 and 0.0054 earlier: just inside and just outside the near tie of 0.005.
        {false, 8.0f, 5.0f, "Brick0_level"},
        {false, 8.0f, 5.6f, "Brick0_hanging"},
        // Turned: the nearer centre is the farther one along the axis the step does not move on.
        {true, 2.0f, 0.5f, "Brick0_level"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(std::to_string(row.turned) + " " + std::to_string(row.across) + " " +
                     std::to_string(row.lowerBy));
        BallBoard field;
        auto place = [&](float x, float y) { return row.turned ? engine::Vec3(y, x, 0.0f) : engine::Vec3(x, y, 0.0f); };
        engine::Vec3 hangingAt = place(32.0f, 100.0f - row.lowerBy);
        engine::Vec3 levelAt = place(-32.0f, 100.0f);
        engine::Vec3 ballAt = place(-row.across, 30.0f) * kUnit;
        Brick* hanging = field.AddBrick(0, hangingAt.x, hangingAt.y, 10, "Brick0_hanging");
        Brick* level = field.AddBrick(0, levelAt.x, levelAt.y, 10, "Brick0_level");
        Ball* ball = field.AddBall(ballAt.x, ballAt.y, row.turned ? Unit(1.0f, 0.0f) : Unit(0.0f, 1.0f));
        field.flight.Step(*ball);
        EXPECT_EQ(field.flight.LastRecord().name_1, row.first);
        bool levelFirst = std::string(row.first) == "Brick0_level";
        EXPECT_EQ(level->GetHP(), levelFirst ? 9 : 10);
        EXPECT_EQ(hanging->GetHP(), levelFirst ? 10 : 9);
    }
}

TEST(BallFlight, ThreeBricksMetAtOnceAreOrderedByTheirCentres) {
    // Three bricks around the corner (0, 100): above-left, above-right and below-right of it. The
    // ball, heading right, already overlaps all three from just below-left of the corner, so the
    // cast gives them at distance 0 in the order they were made. Their centres lie 1997, 2125 and
    // 2381 squared board units from the ball's (below-right, above-left, above-right): that order
    // fills the slots and the hit list, and the ball bounces off the below-right one.
    struct Made {
        const char* name;
        float x, y;
    };
    const Made aboveLeft{"Brick_above_left", -32.0f, 132.0f};
    const Made aboveRight{"Brick_above_right", 32.0f, 132.0f};
    const Made belowRight{"Brick_below_right", 32.0f, 68.0f};
    using Order = std::array<Made, 3>;
    for (const Order& order : {Order{aboveLeft, belowRight, aboveRight}, Order{belowRight, aboveLeft, aboveRight},
                               Order{aboveRight, aboveLeft, belowRight}}) {
        SCOPED_TRACE(std::string(order[0].name) + ", " + order[1].name + ", " + order[2].name);
        BallBoard field;
        std::map<std::string, Brick*> bricks;
        for (const Made& made : order) bricks[made.name] = field.AddBrick(0, made.x, made.y, 10, made.name);
        Ball* ball = field.AddBall(-2.0f * kUnit, 97.0f * kUnit, Unit(1.0f, 0.0f));
        field.flight.Step(*ball);
        const CombineCast& record = field.flight.LastRecord();
        EXPECT_EQ(record.name_1, belowRight.name);
        EXPECT_EQ(record.name_2, aboveLeft.name);
        EXPECT_EQ(record.name_3, aboveRight.name);
        EXPECT_EQ(record.brick_1, bricks[belowRight.name]);
        EXPECT_EQ(record.brick_3, bricks[aboveRight.name]);
        EXPECT_EQ(bricks[belowRight.name]->GetHP(), 9);
        EXPECT_EQ(bricks[aboveLeft.name]->GetHP(), 10);
        EXPECT_EQ(bricks[aboveRight.name]->GetHP(), 10);
        ExpectDirection(*ball, Unit(-1.0f, 0.0f));
    }
}

TEST(BallFlight, MemoryIgnoresOnlyTheSameNameAtExactlyTheSamePosition) {
    struct Case {
        const char* name;
        float nudge;  // ulps added to the remembered x
        bool ignored;
    };
    for (Case row : {Case{"Brick0(Clone)", 0, true}, Case{"Brick1(Clone)", 0, false}, Case{"Brick0(Clone)", 1, false}}) {
        SCOPED_TRACE(std::string(row.name) + " " + std::to_string(row.nudge));
        BallBoard field;
        Brick* brick = field.AddBrick(0, 0.0f, 100.0f);
        engine::Vec3 at = brick->GetObject()->WorldPosition();
        float x = row.nudge > 0 ? std::nextafter(at.x, 1.0f) : at.x;
        Ball* ball = field.AddBall(0.0f, 42.0f * kUnit, Unit(0.0f, 1.0f));
        ball->NewSetCollider(1, row.name, x, at.y, {}, 0, 0, {}, {}, {}, 0, 0);
        field.flight.Step(*ball);
        EXPECT_EQ(brick->GetHP(), row.ignored ? 10 : 9);
        ExpectDirection(*ball, row.ignored ? Unit(0.0f, 1.0f) : Unit(0.0f, -1.0f));
    }
}

TEST(BallFlight, HitAtTheBallsOwnCoordinatesIsBehindOnlyOnADiagonalFlight) {
    for (engine::Vec3 direction : {Unit(0.6f, 0.8f), Unit(0.0f, 1.0f)}) {
        SCOPED_TRACE(direction.x);
        BallBoard field;
        // The brick's bottom-left corner lies exactly on the ball's centre.
        Brick* brick = field.AddBrick(0, 32.0f, 32.0f);
        physics2d::Aabb bounds = physics2d::World::Bounds(*brick->_collider->Body());
        Ball* ball = field.AddBall(bounds.min.x, bounds.min.y, direction);
        field.flight.Step(*ball);
        bool diagonal = direction.x != 0.0f;
        EXPECT_EQ(brick->GetHP(), diagonal ? 10 : 9);
    }
}

TEST(BallFlight, OverlappedBrickFarOffTheDirectionIsLeftBehind) {
    struct Case {
        float degrees;  // the direction turned away from the brick's centre
        bool kept;
    };
    for (Case row : {Case{80.0f, true}, Case{-80.0f, true}, Case{80.0001f, false}, Case{-80.0001f, false}}) {
        SCOPED_TRACE(row.degrees);
        BallBoard field;
        Brick* brick = field.AddBrick(0, 0.0f, 0.0f);
        Ball* ball = field.AddBall(0.0f, -40.0f * kUnit, engine::RotateZ(engine::Vec3(0.0f, 1.0f, 0.0f), row.degrees));
        field.flight.Step(*ball);
        EXPECT_EQ(brick->GetHP(), row.kept ? 9 : 10);
    }
}

TEST(BallFlight, UnknownCollidersAreWalkedPast) {
    for (const char* tag : {"Untagged", "Item"}) {
        SCOPED_TRACE(tag);
        BallBoard field;
        field.AddBare(tag, 0.0f, 60.0f, 200.0f, 4.0f);  // just in front of the brick
        Brick* brick = field.AddBrick(0, 0.0f, 100.0f);
        Ball* ball = field.AddBall(0.0f, 42.0f * kUnit, Unit(0.0f, 1.0f));
        field.flight.Step(*ball);
        EXPECT_EQ(brick->GetHP(), 9);
        ExpectDirection(*ball, Unit(0.0f, -1.0f));
    }
}

TEST(BallFlight, WallMetBeforeTwoBricksIsTheOneRemembered) {
    BallBoard field;
    field.AddWalls(-300.0f, 300.0f, 300.0f);
    Brick* left = field.AddBrick(0, -220.0f, 337.0f, 10, "Brick0_left");
    Brick* right = field.AddBrick(0, -156.0f, 337.0f, 10, "Brick0_right");
    Ball* ball = field.AddBall(-200.0f * kUnit, 279.0f * kUnit, Unit(0.0f, 1.0f));
    field.flight.Step(*ball);
    EXPECT_EQ(field.flight.LastRecord().name_2, "Brick0_right");
    EXPECT_EQ(field.flight.LastRecord().hitorder, 0);
    EXPECT_EQ(ball->new_lastcollider_count, 1);
    EXPECT_EQ(ball->new_lastcollider_name, "Wall_Top");
    ExpectDirection(*ball, Unit(0.0f, -1.0f));
    EXPECT_EQ(left->GetHP(), 10);
    EXPECT_EQ(right->GetHP(), 10);
}

TEST(BallFlight, LineStrikeReachesSeventeenCellsAcrossAndElevenDown) {
    for (float cell : {64.0f, 78.0f}) {
        SCOPED_TRACE(cell);
        BallBoard field;
        field.context.geometry.cell = cell;
        field.context.geometry.brickPosition = BallBoard::World(-5.0f * cell, 300.0f);
        float start = -6.0f * cell;  // one cell left of the brick container
        Brick* rowFirst = field.AddBrick(0, start + 1.0f, 0.0f);
        Brick* rowLast = field.AddBrick(0, start + 16.5f * cell, 0.0f);
        Brick* rowBeyond = field.AddBrick(0, start + 17.0f * cell + 40.0f, 0.0f);
        Brick* columnLast = field.AddBrick(0, 0.0f, 300.0f - 10.5f * cell);
        Brick* columnBeyond = field.AddBrick(0, 0.0f, 300.0f - 11.0f * cell - 40.0f);
        Item* cross = field.AddItem(ItemType::HoriVerticalDamage, 0.0f, 0.0f);
        Ball* ball = field.AddBall(0.0f, -30.0f * kUnit, Unit(0.0f, 1.0f), BallState::Moving, 3);
        field.flight.Step(*ball);
        EXPECT_EQ(rowFirst->GetHP(), 4);
        EXPECT_EQ(rowLast->GetHP(), 4);
        EXPECT_EQ(rowBeyond->GetHP(), 10);
        EXPECT_EQ(columnLast->GetHP(), 4);
        EXPECT_EQ(columnBeyond->GetHP(), 10);
        ASSERT_EQ(field.context.touched.size(), 1u);
        EXPECT_EQ(field.context.touched[0].Get(), cross);
        EXPECT_EQ(field.context.damageEffects, 3);
        EXPECT_EQ(field.context.screenBricks, 100);
        EXPECT_EQ(field.context.lastTouch, 10.0f);
    }
}

TEST(BallFlight, SpreadTurnsTheBallOncePerOverlap) {
    BallBoard field;
    Item* spread = field.AddItem(ItemType::Spread, 0.0f, 0.0f, 60.0f);
    Ball* ball = field.AddBall(0.0f, -50.0f * kUnit, Unit(0.0f, 1.0f));
    field.flight.Step(*ball);
    float degrees = engine::Degrees(std::atan2(ball->Direction().y, ball->Direction().x));
    EXPECT_GE(degrees, 29.999f);
    EXPECT_LE(degrees, 149.001f);
    EXPECT_EQ(ball->new_lastcollider_name, "Item_Spread(Clone)");
    for (int step = 0; step < 2; ++step) field.flight.Step(*ball);
    EXPECT_EQ(field.context.touched.size(), 1u);
    ASSERT_EQ(ball->collidingItems.size(), 1u);
    EXPECT_EQ(ball->collidingItems[0].Get(), spread);
}

TEST(BallFlight, WanderingBallIsTurnedDownAfterFourSecondsWithoutABrick) {
    for (float quiet : {4.0f, 3.9f}) {
        SCOPED_TRACE(quiet);
        BallBoard field;
        field.context.lastTouch = field.context.gameTime - quiet;
        Ball* ball = field.AddBall(0.0f, 0.0f, Unit(1.0f, 0.05f));
        engine::Vec3 before = ball->Direction();
        field.flight.Step(*ball);
        if (quiet >= 4.0f) {
            EXPECT_EQ(ball->Direction().y, -0.1f);
            EXPECT_NEAR(ball->Direction().Length(), 1.0f, 1e-6f);
            EXPECT_GT(ball->Direction().x, 0.0f);
        } else {
            EXPECT_EQ(ball->Direction(), before);
        }
    }
}

TEST(BallFlight, ReleasesTheNextBallOnTheThirdStepOfEverySizeClass) {
    for (int sizeClass = 1; sizeClass <= 5; ++sizeClass) {
        SCOPED_TRACE(sizeClass);
        BallBoard field;
        field.context.values = ball_testing::ValuesOfClass(sizeClass);
        Ball* ball = field.AddBall(0.0f, -0.5f, Unit(0.0f, 1.0f), BallState::Waiting);
        ball->SetNewSpeed(0.042f, 0);
        int steps = 0;
        while (!field.context.fireStart && steps < 10) {
            field.flight.Step(*ball);
            ++steps;
        }
        EXPECT_EQ(steps, 3);
        EXPECT_FALSE(ball->checknextball);
        EXPECT_EQ(ball->State(), BallState::Moving);
    }
}

TEST(BallFlight, LandingStopsOnTheFloorInsideTheStripAndReleasesTheNextBall) {
    struct Case {
        float x, landedX;  // world units; the strip spans -0.5..0.5
    };
    for (Case row : {Case{0.7f, 0.5f}, Case{-0.7f, -0.5f}, Case{0.3f, 0.3f}}) {
        SCOPED_TRACE(row.x);
        BallBoard field;
        float floorY = field.container->WorldPosition().y;
        Ball* ball = field.AddBall(row.x, floorY + 0.01f, Unit(0.0f, -1.0f), BallState::Waiting);
        ball->SetNewSpeed(0.042f, 0);
        ball->SetState(BallState::Moving);
        field.flight.Step(*ball);
        EXPECT_EQ(ball->State(), BallState::Waiting);
        EXPECT_EQ(ball->GetObject()->LocalPosition().y, 0.0f);
        EXPECT_EQ(ball->GetObject()->WorldPosition().x, row.landedX);
        EXPECT_TRUE(field.context.fireStart);
        ASSERT_EQ(field.context.grounded.size(), 1u);
        EXPECT_EQ(field.context.grounded[0], ball);
    }
}

TEST(BallFlight, BrickMetBelowTheFloorNeitherDeflectsNorTakesDamage) {
    BallBoard field;
    float floorY = field.container->WorldPosition().y;
    Brick* brick = field.AddBrick(0, 0.0f, ball_testing::kFloor - 60.0f);
    Ball* ball = field.AddBall(0.0f, floorY - 0.001f, Unit(0.0f, -1.0f));
    field.flight.Step(*ball);
    EXPECT_EQ(brick->GetHP(), 10);
    EXPECT_EQ(ball->State(), BallState::Waiting);
    ExpectDirection(*ball, Unit(0.0f, -1.0f));
}

TEST(BallFlight, ReflectionThatCancelsOutStillLeavesTheBallMoving) {
    struct Case {
        engine::Vec3 reflection, first, expected;
    };
    const engine::Vec3 d(1.0f, 0.0f, 0.0f);
    const Case cases[] = {
        {{0.0f, 3.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}},
        {{0.0f, 0.000001f, 0.0f}, {-1.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}},
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}},
    };
    for (const Case& row : cases) {
        EXPECT_EQ(BallFlight::LeavingDirection(row.reflection, row.first, d), row.expected);
    }
}

}  // namespace
