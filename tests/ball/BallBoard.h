/*
 * Builds a complete miniature board in code, so that a test can place pieces, run the flight or
 * its contact handling directly, and read the outcome from plain fields. BallBoard makes its world
 * current and hands it to the context before it creates any object; the flight then reaches time,
 * random numbers and counters through that context. Bricks, items and walls are placed in board
 * units under the scaled board node, while balls are placed in world units. Tests set the
 * context's inputs before a call and compare its counters afterwards.
 */
#pragma once
// A small play field for the ball flight's tests and benchmarks: its own physics world and engine,
// a board node scaled like the game's (one board unit = 1/640 world unit, cells of 64), a ball
// container whose local y 0 is the floor, and a flight context over plain fields.

#include <memory>
#include <string>
#include <vector>

#include "ball/Ball.h"
#include "ball/flight/BallFlight.h"
#include "ball/flight/BallFlightContext.h"
#include "ball/BallSizeClass.h"
#include "board/pieces/Brick.h"
#include "board/pieces/Item.h"
#include "platform/colliders/BoxCollider2D.h"
#include "platform/colliders/CircleCollider2D.h"
#include "platform/colliders/PolygonCollider2D.h"
#include "platform/engine/Object.h"
#include "platform/engine/RandomSource.h"
#include "platform/engine/testing/TestEngine.h"
#include "platform/physics2d/CurrentWorld.h"
#include "platform/physics2d/World.h"
#include "platform/ui/Sprite.h"

namespace ball_testing {

// At this scale a cell of 64 is 0.1 world units wide, 11 columns span 1.1, and the floor at -400
// lies at world y -0.625.
inline constexpr float kUnit = 1.0f / 640.0f;  // world units per board unit
inline constexpr float kCell = 64.0f;          // board units, 11-column board
inline constexpr float kFloor = -400.0f;       // board units: the ball container's height

// The values of size class u (1..5) as the game applies them.
inline BallFlightContext::Values ValuesOfClass(int sizeClass) {
    // The row is dereferenced at once, so the size class must be one of those the table holds.
    const BallSizeClass& row = *BallSizeClass::Of(sizeClass);
    BallFlightContext::Values values;
    values.ballRadius = row.radius;
    values.fireCycle = row.fireCycle;
    values.tolerances = row.tolerances;
    // Not taken from the row: half a world unit, or 320 board units, to each side, the same for
    // every size class.
    values.landingHalfWidth = 0.5f;
    return values;
}

// Stands in for the game around the flight. The accessors that return references let the flight
// write straight into these fields, and effects that would be seen or heard only raise a counter.
class TestFlightContext : public BallFlightContext {
public:
    Values values = ValuesOfClass(2);
    // Has to be set before PhysicsWorld() is called, which dereferences it; BallBoard does so in
    // its constructor.
    const physics2d::World* world = nullptr;
    float frameTime = 1.0f / 60.0f;
    float gameTime = 10.0f;
    // A fixed seed gives the same sequence of draws in each run, so results can be compared
    // exactly.
    engine::RandomSource random{7};
    // High enough that a few destroyed bricks don't bring it to zero; a test of the last brick
    // sets a small count itself.
    int screenBricks = 100;
    int arrived = 0;
    int bonus = 0;
    // Starts equal to gameTime, so a test must move gameTime away from 10 before a new touch time
    // can be told from the initial one.
    float lastTouch = 10.0f;
    bool fireStart = false;
    std::vector<engine::Ref<Item>> touched;
    StrikeGeometry geometry;
    int launcherCode = 2;
    int launcherFireType = 1;
    int damageEffects = 0;
    int pulses = 0;
    int markers = 0;
    int waitingScales = 0;
    // These two lists record the order of the calls and don't own the balls, so the pointers are
    // good only while the ball objects exist.
    std::vector<Ball*> grounded;
    std::vector<Ball*> arrivals;

    const Values& FlightValues() const override { return values; }
    const physics2d::World& PhysicsWorld() const override { return *world; }
    float FrameTime() const override { return frameTime; }
    float GameTime() const override { return gameTime; }
    int RandomRange(int low, int high) override { return random.R(low, high); }
    int& screenblockcount() override { return screenBricks; }
    int& arrivedballcount() override { return arrived; }
    int& playbonusballcount() override { return bonus; }
    float& lastBrickTouchTime() override { return lastTouch; }
    bool& firestartball_1() override { return fireStart; }
    std::vector<engine::Ref<Item>>& touchedItems() override { return touched; }
    StrikeGeometry LineStrikeGeometry() const override { return geometry; }
    int LauncherBallCode() const override { return launcherCode; }
    int LauncherFireType() const override { return launcherFireType; }
    void PlayDamageEffect(Brick&) override { ++damageEffects; }
    void PulseBallCollectButton() override { ++pulses; }
    void ShowPickedUpBall(Item&) override { ++markers; }
    void ChangeWaitingBall_Scale() override { ++waitingScales; }
    void OnBallTouchGround(Ball& ball) override { grounded.push_back(&ball); }
    void OnBallArrivedAtTargetPosition(Ball& ball) override { arrivals.push_back(&ball); }
};

// Cell outlines by shape code, in board units around the cell's centre.
inline std::vector<physics2d::Vec2> CellOutline(int shape, float half = kCell / 2.0f) {
    // With the default half of 32, shape 1 is the triangle (-32, 32), (-32, -32), (32, -32).
    // Numbers outside 1 to 4, including the 0 that tests pass for a plain brick, give the full
    // square.
    const float h = half;
    switch (shape) {
        case 1: return {{-h, h}, {-h, -h}, {h, -h}};   // lacks top-right
        case 2: return {{-h, -h}, {h, h}, {-h, h}};    // lacks bottom-right
        case 3: return {{h, h}, {h, -h}, {-h, h}};     // lacks bottom-left
        case 4: return {{h, h}, {-h, -h}, {h, -h}};    // lacks top-left
        default: return {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
    }
}

class BallBoard {
public:
    physics2d::World world;  // outlives the engine's colliders
    engine::testing::TestEngine engineHost;
    TestFlightContext context;
    // Built from the context, which therefore has to be declared above it: members are constructed
    // in order of declaration and destroyed in reverse.
    BallFlight flight{context};
    engine::Object* board = nullptr;
    engine::Object* container = nullptr;
    int scored = 0;

    BallBoard() {
        // Comes before the first object is created, so that colliders added later find this world
        // as the current one.
        physics2d::SetCurrent(&world);
        context.world = &world;
        board = engine::CreateObject("Board");
        board->SetLocalScale(engine::Vec3(kUnit, kUnit, 1.0f));
        container = engine::CreateObject("BallContainer", board);
        container->SetLocalPosition(engine::Vec3(0.0f, kFloor, 0.0f));
        // Read only after the board has its scale; the board has no parent, so this is (1/640,
        // 1/640, 1).
        context.geometry.boardScale = board->LossyScale();
        context.geometry.cell = kCell;
    }
    // The destructor's body runs before the members are destroyed, so the current-world pointer is
    // cleared while the world still exists.
    ~BallBoard() { physics2d::SetCurrent(nullptr); }
    // A copy would keep a context pointing at the first board's world, and brick callbacks that
    // count on the first board.
    BallBoard(const BallBoard&) = delete;
    BallBoard& operator=(const BallBoard&) = delete;

    // A brick centred at (x, y) board units.
    Brick* AddBrick(int shape, float x, float y, int hp = 10, const std::string& name = "Brick0(Clone)") {
        engine::Object* object = engine::CreateObject(name, board);
        object->tag = "Brick";
        object->SetLocalPosition(engine::Vec3(x, y, 0.0f));
        Brick* brick = object->AddComponent<Brick>();
        brick->maxHP = brick->remainHP = hp;
        brick->brickType = BrickType::Normal;
        // The same number sets the brick's type and picks its outline below, so the two agree.
        brick->m_bricktype_byname = shape;
        // Captures this board, so the brick must not report a score after the board is gone.
        brick->onScore = [this](Brick*) { ++scored; };
        auto* collider = object->AddComponent<physics2d::PolygonCollider2D>();
        collider->SetPoints(CellOutline(shape));
        brick->_collider = collider;
        return brick;
    }

    Item* AddItem(ItemType type, float x, float y, float radius = 20.0f) {
        std::string name = "Item_" + std::string(ItemTypeName(type)) + "(Clone)";
        engine::Object* object = engine::CreateObject(name, board);
        object->tag = "Item";
        object->SetLocalPosition(engine::Vec3(x, y, 0.0f));
        Item* item = object->AddComponent<Item>();
        item->itemType = type;
        auto* collider = object->AddComponent<physics2d::CircleCollider2D>();
        // A trigger reports overlap without acting as a solid obstacle; the default radius of 20
        // board units is 1/32 world unit.
        collider->SetTrigger(true);
        collider->SetRadius(radius);
        return item;
    }

    // A collider of any tag without a game component.
    engine::Object* AddBare(const std::string& tag, float x, float y, float width, float height) {
        engine::Object* object = engine::CreateObject("Bare", board);
        object->tag = tag;
        object->SetLocalPosition(engine::Vec3(x, y, 0.0f));
        object->AddComponent<physics2d::BoxCollider2D>()->SetSize({width, height});
        return object;
    }

    // "Wall/Wall_Left/Sprite" and its siblings, the inner faces at the given board coordinates.
    void AddWalls(float left, float right, float top) {
        engine::Object* walls = engine::CreateObject("Wall", board);
        auto add = [&](const char* name, float x, float y, float width, float height) {
            engine::Object* parent = engine::CreateObject(name, walls);
            parent->SetLocalPosition(engine::Vec3(x, y, 0.0f));
            engine::Object* sprite = engine::CreateObject("Sprite", parent);
            sprite->tag = "Wall";
            sprite->AddComponent<physics2d::BoxCollider2D>()->SetSize({width, height});
        };
        // Each box is 100 thick and its centre is moved outwards by half of that, which puts the
        // inner face on the given coordinate. With left = -352 the centre is -402 and the box
        // covers -452 to -352.
        add("Wall_Left", left - 50.0f, 0.0f, 100.0f, 2000.0f);
        add("Wall_Right", right + 50.0f, 0.0f, 100.0f, 2000.0f);
        add("Wall_Top", 0.0f, top + 50.0f, 2000.0f, 100.0f);
    }

    // A flying ball at world (x, y) with a direction, carrying `fireType` balls of code 2.
    Ball* AddBall(float x, float y, engine::Vec3 direction, BallState state = BallState::Moving, int fireType = 1,
                  int ballCode = 2) {
        engine::Object* object = engine::CreateObject("Ball(Clone)", container);
        object->AddComponent<ui::Sprite>();
        Ball* ball = object->AddComponent<Ball>();
        ball->Initialize(BallType::Normal, 0.0f, 0, ballCode, fireType, false, false);
        // Position, direction and state follow Initialize so that the caller's values are the last
        // ones set. The position is in world units although the parent is the container: world y 0
        // is local y 400, measured from the floor.
        object->SetWorldPosition(engine::Vec3(x, y, 0.0f));
        // The caller may pass any non-zero length: (3, 4, 0) becomes (0.6, 0.8, 0).
        ball->SetDirection(direction.Normalized());
        ball->SetState(state);
        return ball;
    }

    static engine::Vec3 World(float boardX, float boardY) { return engine::Vec3(boardX * kUnit, boardY * kUnit, 0.0f); }
};

}  // namespace ball_testing
