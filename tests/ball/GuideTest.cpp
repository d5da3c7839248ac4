// The aim guide on a small board of its own: bricks and walls on the wall layer, no game scene.

#include "ball/guide/AimGuide.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ball/Ball.h"
#include "ball/flight/BallFlight.h"
#include "ball/flight/BallFlightContext.h"
#include "board/pieces/Brick.h"
#include "board/pieces/Item.h"
#include "platform/colliders/BoxCollider2D.h"
#include "platform/engine/Object.h"
#include "platform/engine/testing/TestEngine.h"
#include "platform/physics2d/CurrentWorld.h"
#include "platform/physics2d/World.h"
#include "platform/prefs/MemoryPreferenceStore.h"

namespace {

// Bricks and walls share this layer, and both cast masks in the fixture are built from it, so the
// first and the second line see the same obstacles.
constexpr int kWallLayer = 9;
constexpr float kCell = 0.1f;

// What a lone ball's flight needs: this board's world and nothing of the game.
class LoneBallContext : public BallFlightContext {
public:
    // Keeps a reference, not a copy, so the world has to outlive the context; here the world
    // belongs to the fixture and the context is a local of the test.
    explicit LoneBallContext(const physics2d::World& world) : world(world) {}
    Values values;
    const Values& FlightValues() const override { return values; }
    const physics2d::World& PhysicsWorld() const override { return world; }
    float FrameTime() const override { return 1.0f / 60.0f; }
    float GameTime() const override { return 0.0f; }
    // Returning the lower bound takes chance out of the flight, so a run gives the same path every
    // time.
    int RandomRange(int low, int) override { return low; }
    // The counters are handed out by reference: what a flight writes stays in this context, and a
    // new context starts again from 1000, 0, 0.
    int& screenblockcount() override { return counts[0]; }
    int& arrivedballcount() override { return counts[1]; }
    int& playbonusballcount() override { return counts[2]; }
    float& lastBrickTouchTime() override { return touchTime; }
    bool& firestartball_1() override { return release; }
    std::vector<engine::Ref<Item>>& touchedItems() override { return items; }
    StrikeGeometry LineStrikeGeometry() const override { return {}; }
    int LauncherBallCode() const override { return 1; }
    int LauncherFireType() const override { return 1; }
    void PlayDamageEffect(Brick&) override {}
    void PulseBallCollectButton() override {}
    void ShowPickedUpBall(Item&) override {}
    void ChangeWaitingBall_Scale() override {}
    void OnBallTouchGround(Ball&) override {}
    void OnBallArrivedAtTargetPosition(Ball&) override {}

private:
    const physics2d::World& world;
    int counts[3] = {1000, 0, 0};
    float touchTime = 0.0f;
    bool release = false;
    std::vector<engine::Ref<Item>> items;
};

class GuideTest : public ::testing::Test {
protected:
    // The store and the world are made current before anything is built, because the colliders are
    // not handed a world and must end up in the one the guide casts in.
    GuideTest() {
        prefs::SetCurrent(&store);
        physics2d::SetCurrent(&world);
        engine.Build([this] {
            board = engine::CreateObject("BrickContainer");
            walls = engine::CreateObject("Wall");
            // Half the thickness lies on the inner side, so the inner faces stand at x -0.34 and
            // 0.34 and the top one at y 1.19. A ball of radius 0.021875 therefore meets a side
            // wall with its centre at 0.318125 from the middle. There is no wall below.
            Wall("Wall_Left", {-0.35f, 0.5f}, {0.02f, 4.0f});
            Wall("Wall_Right", {0.35f, 0.5f}, {0.02f, 4.0f});
            Wall("Wall_Top", {0.0f, 1.2f}, {0.8f, 0.02f});
        });
        values.ballRadius = 0.021875f;
        values.ballCode = 1;
        values.firstMask = values.secondMask = 1u << kWallLayer;
    }
    // Runs before the members are destroyed, so the current pointers are cleared while the store
    // and the world still exist.
    ~GuideTest() override {
        physics2d::SetCurrent(nullptr);
        prefs::SetCurrent(nullptr);
    }

    // The position goes on the parent, while the tag, the layer and the box go on its child. A
    // brick, in contrast, has them all on one object.
    void Wall(const char* name, engine::Vec2 centre, engine::Vec2 size) {
        engine::Object* parent = engine::CreateObject(name, walls);
        parent->SetLocalPosition({centre.x, centre.y, 0.0f});
        engine::Object* sprite = engine::CreateObject("Sprite", parent);
        sprite->tag = "Wall";
        sprite->SetLayer(kWallLayer);
        sprite->AddComponent<physics2d::BoxCollider2D>()->SetSize({size.x, size.y});
    }

    // The pointer is filled in by the callback and read right after it, so this relies on Build
    // running the callback before it returns.
    Brick* AddBrick(const std::string& name, engine::Vec2 centre) {
        Brick* brick = nullptr;
        engine.Build([&] {
            engine::Object* object = engine::CreateObject(name, board);
            object->SetLocalPosition({centre.x, centre.y, 0.0f});
            object->tag = "Brick";
            object->SetLayer(kWallLayer);
            object->AddComponent<physics2d::BoxCollider2D>()->SetSize({kCell, kCell});
            brick = object->AddComponent<Brick>();
        });
        return brick;
    }

    prefs::MemoryPreferenceStore store;
    physics2d::World world;
    engine::testing::TestEngine engine;
    engine::Object* board = nullptr;
    engine::Object* walls = nullptr;
    AimGuide::Values values;
};

// Compares the guide's prediction with a ball that really flies from the same muzzle. The three
// aims cover different obstacles: the first meets the lower face of block_0 near x -0.113, the
// second the right wall near y 0.63, the third the left wall near y 0.19.
TEST_F(GuideTest, GhostBallStandsWhereARealBallFirstBounces) {
    AddBrick("block_0", {-0.12f, 0.6f});
    AddBrick("block_0_b", {0.2f, 0.9f});
    const engine::Vec3 muzzle(0.03f, 0.05f, 0.0f);
    for (engine::Vec3 direction : {engine::Vec3(-0.3f, 1.0f, 0.0f).Normalized(), engine::Vec3(0.5f, 1.0f, 0.0f).Normalized(),
                                   engine::Vec3(-1.0f, 0.4f, 0.0f).Normalized()}) {
        AimGuide guide(world);
        const AimGuide::Drawing drawing = guide.Draw(muzzle, muzzle, direction, values);
        ASSERT_TRUE(drawing.present);

        LoneBallContext context(world);
        // Guide and flight must use the same radius, since the centre stops one radius away from
        // the face and the two positions are compared below.
        context.values.ballRadius = values.ballRadius;
        BallFlight flight(context);
        Ball* ball = nullptr;
        engine.Build([&] {
            engine::Object* container = engine::CreateObject("BallContainer");
            engine::Object* object = engine::CreateObject("Ball", container);
            object->SetLocalPosition(muzzle);
            ball = object->AddComponent<Ball>();
        });
        ball->SetDirection(direction);
        ball->SetState(BallState::Moving);
        // Straight flight leaves the direction untouched, so an exact comparison finds the first
        // bounce, and the position is read before another step moves the ball on. The limit of 200
        // steps ends the loop if nothing is hit, which the assertion below then reports.
        for (int step = 0; step < 200 && ball->Direction() == direction; ++step) flight.Step(*ball);
        ASSERT_NE(ball->Direction(), direction) << "the ball never bounced";
        const engine::Vec3 bounced = ball->GetObject()->WorldPosition();
        EXPECT_FLOAT_EQ(bounced.x, drawing.ghost.x);
        EXPECT_FLOAT_EQ(bounced.y, drawing.ghost.y);
        // The reflection is brought to length 1 before it is compared with the ball's direction.
        // Directions may differ by 1e-6, while the positions above must agree to within a few
        // float steps.
        EXPECT_NEAR(ball->Direction().x, drawing.reflection.Normalized().x, 1e-6f);
        EXPECT_NEAR(ball->Direction().y, drawing.reflection.Normalized().y, 1e-6f);
    }
}

TEST_F(GuideTest, FirstLineIsShortenedByTheBallSizeAndScaledOnTallLayouts) {
    AddBrick("block_0", {0.03f, 0.6f});
    const engine::Vec3 muzzle(0.03f, 0.05f, 0.0f);
    const engine::Vec3 up(0.0f, 1.0f, 0.0f);
    AimGuide guide(world);
    values.ballCode = 1;
    // Code 1 takes 14 off the line, so adding 14 gives the length before any reduction. The rows
    // below are worked out from that; ballRadius stays the same throughout, so the ghost does not
    // move and just the reductions differ.
    const float full = guide.Draw(muzzle, muzzle, up, values).firstHeight + 14.0f;  // L1
    EXPECT_GT(full, 0.0f);
    struct Row {
        int code;
        float fY;
        bool microWide;
        float expected;
    };
    // A factor below 1 scales the full length, which is cut to a whole number before the ball's
    // offset comes off; a factor of 1 or more changes nothing, as with 1.2. On a micro-wide layout
    // 0.9 becomes 0.9 / 0.93, about 0.968, and still shortens the line.
    const Row rows[] = {
        {3, 1.0f, false, full - 19.0f},
        {23, 1.2f, false, full - 19.0f},
        {5, 1.0f, false, full - 25.0f},
        {34, 1.0f, false, full - 22.0f},
        {7, 1.0f, false, full - 14.0f},  // not a ball code
        {3, 0.9f, false, std::trunc(0.9f * full) - 19.0f},
        {3, 0.9f, true, std::trunc(0.9f / 0.93f * full) - 19.0f},  // the micro-wide factor
        {3, 0.95f, true, full - 19.0f},                             // 0.95 / 0.93 is above 1
    };
    for (const Row& row : rows) {
        values.ballCode = row.code;
        values.fY = row.fY;
        values.microWide = row.microWide;
        EXPECT_EQ(guide.Draw(muzzle, muzzle, up, values).firstHeight, row.expected) << row.code << " " << row.fY;
    }
    // The ghost between the muzzle and the line's start: no first line.
    values.fY = 1.0f;
    // The second argument is where the line starts. The ghost stops near y 0.528, the brick's face
    // at 0.55 less the radius, so a start at 0.9 lies beyond it and the line would have to run
    // backwards.
    const AimGuide::Drawing behind = guide.Draw(muzzle, {0.03f, 0.9f, 0.0f}, up, values);
    EXPECT_EQ(behind.firstWidth, 0.0f);
    EXPECT_EQ(behind.firstHeight, 0.0f);
}

TEST_F(GuideTest, SecondLineFollowsTheReflectionAndIsCapped) {
    AddBrick("block_0", {-0.2f, 0.4f});
    const engine::Vec3 muzzle(0.0f, 0.05f, 0.0f);
    AimGuide guide(world);
    // This aim leads exactly to the brick's lower right corner at (-0.15, 0.35): 0.3 up from the
    // muzzle goes with 0.15 to the left.
    const engine::Vec3 direction = engine::Vec3(-0.5f, 1.0f, 0.0f).Normalized();
    const AimGuide::Drawing drawing = guide.Draw(muzzle, muzzle, direction, values);
    ASSERT_TRUE(drawing.present);
    ASSERT_TRUE(drawing.secondPresent) << drawing.ghost.x << "," << drawing.ghost.y << " n " << drawing.normal.x << "," << drawing.normal.y << " r " << drawing.reflection.x << "," << drawing.reflection.y;
    EXPECT_EQ(drawing.secondWidth, 24.0f);
    EXPECT_LE(drawing.secondHeight, 480.0f);
    EXPECT_GT(drawing.secondHeight, 0.0f);
    // A long way to the next contact: the line stops at 480.
    values.dotScaleFactor = 100000.0f;
    // The board stays as small as before; the huge factor stretches the second line until the
    // limit takes over.
    EXPECT_EQ(guide.Draw(muzzle, muzzle, direction, values).secondHeight, 480.0f);
}

// The fixture's walls are still there and the top one stands right in the aim, so an empty mask is
// what leaves the cast without a contact. Both heights must then be 0.
TEST_F(GuideTest, NoContactHidesBothLines) {
    values.firstMask = 0;  // nothing on the cast's layers
    AimGuide guide(world);
    const AimGuide::Drawing drawing = guide.Draw({0.0f, 0.05f, 0.0f}, {0.0f, 0.05f, 0.0f}, {0.0f, 1.0f, 0.0f}, values);
    EXPECT_FALSE(drawing.present);
    EXPECT_EQ(drawing.firstHeight, 0.0f);
    EXPECT_EQ(drawing.secondHeight, 0.0f);
}

TEST_F(GuideTest, AGhostCloserThanTheBallsOffsetLeavesNoFirstLine) {
    const engine::Vec3 muzzle(0.03f, 0.05f, 0.0f);
    // The brick's lower face 0.01 above the ball's top: about 6 units of line, less the offset 14.
    AddBrick("block_0", {0.03f, muzzle.y + values.ballRadius + 0.01f + kCell / 2.0f});
    AimGuide guide(world);
    // Taking 14 from about 6 would give a negative length, so the height stops at 0. The drawing
    // stays present, because there was a contact, unlike with an empty mask.
    const AimGuide::Drawing drawing = guide.Draw(muzzle, muzzle, {0.0f, 1.0f, 0.0f}, values);
    ASSERT_TRUE(drawing.present);
    EXPECT_EQ(drawing.firstHeight, 0.0f);
}

TEST_F(GuideTest, TwoBricksAtASeamGiveTheMergedFaceNormal) {
    // Two squares side by side met from below just beside their common corner.
    AddBrick("block_0", {0.0f, 0.5f});
    // One cell to the left, so its right edge meets the left edge of block_0 at x -0.05. The
    // muzzle below stands 0.0005 to the right of that seam.
    AddBrick("block_0_left", {-kCell, 0.5f});
    values.tolerances = {0.021875f, 0.024375f, 0.0065625f, 0.028125f};
    AimGuide guide(world);
    const engine::Vec3 muzzle(-0.05f + 0.0005f, 0.05f, 0.0f);
    const AimGuide::Drawing drawing = guide.Draw(muzzle, muzzle, {0.0f, 1.0f, 0.0f}, values);
    ASSERT_TRUE(drawing.present);
    // The corners at the seam must not tilt the normal: the pair acts as one flat face, and a ball
    // going straight up comes straight back down.
    EXPECT_EQ(drawing.normal, engine::Vec3(0.0f, -1.0f, 0.0f));
    EXPECT_FLOAT_EQ(drawing.reflection.y, -1.0f);
}

TEST(GuideRoundingTest, RoundsToSixDecimalsHalvesToEven) {
    // Scaled by a million this is 707106.77, which rounds to 707107. In the same way -999999.94
    // goes to -1000000, and 0.01 goes to 0.
    EXPECT_EQ(AimGuide::Round6(0.70710677f), 0.707107f);
    EXPECT_EQ(AimGuide::Round6(-0.99999994f), -1.0f);
    EXPECT_EQ(AimGuide::Round6(1e-8f), 0.0f);
}

}  // namespace
