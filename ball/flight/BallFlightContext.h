#pragma once
// BallFlightContext: what the flight of one ball and its contacts need of the game scene around them,
// and nothing more. The game controller hands its own fields and operations through one
// (Game_BallFlight.cpp); tests hand a small board's.

#include <vector>

#include "ball/flight/ContactMerging.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace physics2d {
class World;
}
class Ball;
class Brick;
class Item;

class BallFlightContext {
public:
    // The values of the ball size in use and of the landing strip.
    struct Values {
        float ballSpeed = 0.042f;           // BALL_SPEED: one step, world units
        float ballRadius = 0.02265625f;     // BALL_RADIUS
        float fireCycle = 0.1f;             // BALL_FIRE_CYCLE: travel that releases the next ball
        ContactMerging::Tolerances tolerances;
        float landingHalfWidth = 0.0f;      // checkvalue_1f
        float gameSpeed = 1.0f;             // the player's slide speed setting
    };
    // Where the line strikes of the items start and how long they reach.
    struct StrikeGeometry {
        engine::Vec3 brickPosition;         // the brick container's world position at scene start
        engine::Vec3 boardScale{1.0f, 1.0f, 1.0f};  // world scale of the moving board
        float cell = 64.0f;                 // 64 on the 11-column board, 78 on the 9-column board
    };

    virtual ~BallFlightContext() = default;

    virtual const Values& FlightValues() const = 0;
    virtual const physics2d::World& PhysicsWorld() const = 0;
    virtual float FrameTime() const = 0;
    virtual float GameTime() const = 0;
    // A whole number with low <= value < high.
    virtual int RandomRange(int low, int high) = 0;

    // Fields of the game that the contacts write.
    virtual int& screenblockcount() = 0;
    virtual int& arrivedballcount() = 0;
    virtual int& playbonusballcount() = 0;
    virtual float& lastBrickTouchTime() = 0;
    virtual bool& firestartball_1() = 0;
    virtual std::vector<engine::Ref<Item>>& touchedItems() = 0;

    virtual StrikeGeometry LineStrikeGeometry() const = 0;
    // The launcher ball's code and fire type: the line strikes hand them to the bricks.
    virtual int LauncherBallCode() const = 0;
    virtual int LauncherFireType() const = 0;

    // The rest of the game.
    virtual void PlayDamageEffect(Brick& brick) = 0;
    // The last brick on the screen is gone: the ball-collect button starts to pulse.
    virtual void PulseBallCollectButton() = 0;
    // A picked-up ball marker flies from the item to the pick-up line (none free: no marker).
    virtual void ShowPickedUpBall(Item& item) = 0;
    virtual void ChangeWaitingBall_Scale() = 0;
    virtual void OnBallTouchGround(Ball& ball) = 0;
    virtual void OnBallArrivedAtTargetPosition(Ball& ball) = 0;
};
