#pragma once
// BallFlight: one fixed step of one ball. The game never lets physics move its balls: a flying ball
// (MovingStart or Moving) advances exactly one step length along its direction per call, whatever
// the frame time, and finds its contacts with one circle cast of its radius over that length. The
// step records up to three touched bricks, orders nearly simultaneous brick contacts, asks the
// contact merging whether two bricks act as one face, drops hits to ignore (the colliders of its
// last bounce, hits behind it, overlapped bricks turned away), then walks the hits in order,
// triggering items, until the first brick or wall contact, which it resolves by a reflection, a
// push-out, the corner corrections, the collider memory and the damage. Then it counts the travel
// that releases the next ball, makes a fresh ball appear and detects the landing. A Sliding ball
// takes its slide step instead; other states are left alone.
//
// One BallFlight serves every ball of a scene: it keeps its scratch lists between steps, so a warm
// step allocates nothing.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "ball/flight/BallContacts.h"
#include "ball/flight/CombineCast.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/physics2d/CastHit.h"

class Ball;
class BallFlightContext;
class Item;
namespace engine {
class Object;
}

class BallFlight {
public:
    // Two brick contacts nearer than this in distance are ordered by their centres instead.
    static constexpr float kNearTie = 0.005f;
    // An overlapped brick more than this many degrees off the direction is left behind.
    static constexpr float kTurnedAwayDegrees = 80.0f;
    // A reflection shorter than this has no direction.
    static constexpr float kDegenerateLength = 0.00001f;
    // The push-out from a surface, in ball radii.
    static constexpr float kPushOut = 0.01f;
    // No brick touched for this long (game seconds, BALL_WANDERING_CHECK_TIMEOUT) since the volley
    // started or the last touch: a nearly horizontal ball that has taken off (|y| below
    // kWanderingSlope) is turned down to y = -kWanderingSlope.
    static constexpr float kWanderingTimeout = 4.0f;
    static constexpr float kWanderingSlope = 0.1f;

    explicit BallFlight(BallFlightContext& context);

    // One step of one ball (the frame step calls it once or twice per ball per frame).
    void Step(Ball& ball);

    BallContacts& Contacts() { return contacts; }
    // The contact record of the last step (tests and the aim guide's comparisons).
    const CombineCast& LastRecord() const { return record; }

    // Hit equality: same distance exactly, same object name, object positions within 1e-10 (squared).
    static bool SameHit(const physics2d::CastHit& a, const physics2d::CastHit& b);
    // The direction after a bounce: the reflection normalised. One that cancels out would stop the
    // ball for good, so it takes the first reflection instead, or turns back when that cancels too.
    static engine::Vec3 LeavingDirection(engine::Vec3 reflection, engine::Vec3 firstReflection, engine::Vec3 direction);
    // At or below the floor and not on its way up: such a ball lands, whether or not it had taken
    // off, and a brick or wall met there no longer turns it.
    static bool IsOnTheFloor(const Ball& ball);
    // The wandering-ball correction of a direction; false when it needs none.
    static bool TurnWanderingDirection(engine::Vec3& direction);
    // When the second brick contact lies within kNearTie of the first, the first two or three
    // slots of `record` (and their hits in `hits`) are put in the order of the bricks' distances
    // from the first contact's centre. The aim guide orders its contacts the same way.
    static void OrderNearTies(CombineCast& record, int filledSlots, std::vector<physics2d::CastHit>& hits,
                              std::array<std::string, 3>& scratchNames);

private:
    enum class Resolution { None, Bounced, Spread };

    void Fly(Ball& ball);
    void FillSlots();
    void OrderNearTies();
    void MarkIgnoredHits(const Ball& ball, engine::Vec3 position, engine::Vec3 direction);
    void Ignore(std::size_t index);
    void ShiftSlots();
    Resolution Walk(Ball& ball, engine::Vec3 direction);
    void BrickBounce(Ball& ball, const physics2d::CastHit& hit, engine::Vec3 direction);
    void WallBounce(Ball& ball, const physics2d::CastHit& hit, engine::Vec3 direction);
    // The collider memory of the brick slots (hitorder 1) or of one object.
    void RememberSlots(Ball& ball);
    void RememberObject(Ball& ball, const engine::Object& object, std::string_view lastContactName);
    void FreeStep(Ball& ball, engine::Vec3 position, engine::Vec3 direction);
    void Tail(Ball& ball);

    BallFlightContext& context;
    BallContacts contacts;

    // Scratch of one step.
    std::vector<physics2d::CastHit> hits;
    std::vector<char> ignored;           // per hit: put on the ignore list
    std::vector<std::size_t> ignoreOrder;
    std::vector<engine::Ref<Item>> stepItems;
    CombineCast record;
    std::array<std::string, 3> scratchNames;
    int filledSlots = 0;
};
