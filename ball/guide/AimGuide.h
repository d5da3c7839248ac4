#pragma once
// AimGuide: what the aim guide shows for one aim direction, computed on the physics world alone.
// The guide casts the ball's circle from the muzzle, resolves the first contact with the same
// near-tie ordering and merge test as a flying ball (plus rules of its own: bricks far behind the
// first one and walls met after a brick do not count), and finds a clean face normal near the first
// contact. From that it places a ghost ball at the contact, sizes the first dotted line up to it,
// reflects the direction and casts again for the second dotted line. The game controller applies
// the drawing to its sprites (Game_Guide.cpp).
//
// One AimGuide serves a scene: it keeps its hit lists between frames, so a warm frame of the guide
// allocates nothing.

#include <array>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "ball/flight/CombineCast.h"
#include "ball/flight/ContactMerging.h"
#include "platform/engine/Math.h"
#include "platform/physics2d/CastHit.h"
#include "platform/physics2d/LayerMask.h"

namespace physics2d {
class World;
}

class AimGuide {
public:
    // MAX_MUZZLE_DISTANCE: both casts are this long.
    static constexpr float kCastLength = 3.0f;
    // Two brick contacts further apart than this in fraction are not one contact.
    static constexpr float kFractionTie = 0.02f;
    // muzzleDotSprite_width and muzzleDotSprite_2_maxdis.
    static constexpr float kLineWidth = 24.0f;
    static constexpr float kSecondLineMax = 480.0f;
    // World distance to line length: x muzzleDotScaleFactor x this.
    static constexpr float kLineScale = 0.3f;

    struct Values {
        float ballRadius = 0.02265625f;   // BALL_RADIUS
        ContactMerging::Tolerances tolerances;
        int ballCode = 1;                 // m_defaultballsize
        float fY = 1.0f;                  // the screen-shape factor
        bool microWide = false;           // ismicrowide
        float dotScaleFactor = 2150.0f;   // muzzleDotScaleFactor
        physics2d::LayerMask firstMask = physics2d::kEveryLayer;   // muzzleCollisionLayerMask
        physics2d::LayerMask secondMask = physics2d::kEveryLayer;  // muzzleCollisionLayerMask2
        // The world height of the launch line, where a ball heading down lands; the guide's layer
        // has no floor to meet there. Minus infinity: no floor.
        float floorY = -std::numeric_limits<float>::infinity();
    };

    // One frame's drawing, whole: a line with no size is hidden. Without a first contact there is
    // no ghost to place and both lines are hidden.
    struct Drawing {
        bool present = false;           // the first cast met a brick or a wall
        engine::Vec3 ghost;             // the ghost ball's world position
        engine::Vec3 normal;            // the normal the reflection used
        float firstWidth = 0.0f, firstHeight = 0.0f;
        engine::Vec3 reflection;        // the reflected, corrected direction
        bool secondPresent = false;     // the second line ends at a wall, a brick or the floor
        engine::Vec3 secondOrigin;      // where the second line starts
        float secondWidth = 0.0f, secondHeight = 0.0f;
    };

    explicit AimGuide(const physics2d::World& world) : world(world) {}

    // The guide's casts stop where their drawing is decided; with `whole` they walk the full length
    // every time, for comparing the two in tests and benchmarks. Both draw the same.
    void UseWholeCasts(bool whole) { wholeCasts = whole; }

    // CheckFireControl: the first cast and its contact record; also sets FirstCheckNormal.
    const CombineCast& CheckFireControl(engine::Vec3 muzzle, engine::Vec3 direction, physics2d::LayerMask mask,
                                        const Values& values);
    // use_firstcheck_hitnormal and firstcheck_hitnormal of the last CheckFireControl.
    bool HasFirstCheckNormal() const { return hasFirstCheckNormal; }
    engine::Vec3 FirstCheckNormal() const { return firstCheckNormal; }

    // Aim_Default's geometry: `muzzle` the cast origin, `lineStart` the first line's position.
    Drawing Draw(engine::Vec3 muzzle, engine::Vec3 lineStart, engine::Vec3 direction, const Values& values);

    // The size offset of the first line by the ball code (14 for a code outside the valid ones).
    static int FirstLineOffset(int ballCode);
    // Rounds to 6 decimals, ties to even.
    static float Round6(float value);

private:
    // The first cast's hits: those the contact and the first check can read, or the whole list.
    void CastFirst(engine::Vec3 muzzle, engine::Vec3 direction, physics2d::LayerMask mask, const Values& values);
    void FirstCheck(const Values& values);
    // How far the second line reaches from the ghost: to the next contact along the reflection or
    // to the floor, whichever comes first; nothing when neither is met.
    std::optional<float> SecondLineReach(const CombineCast& contact, engine::Vec3 ghost, engine::Vec3 origin,
                                         engine::Vec3 reflection, const Values& values);
    void OrderNearTies(int filled);

    const physics2d::World& world;
    std::vector<physics2d::CastHit> hits;
    std::vector<physics2d::CastHit> secondHits;
    CombineCast record;
    std::array<std::string, 3> scratchNames;
    bool hasFirstCheckNormal = false;
    engine::Vec3 firstCheckNormal;
    bool wholeCasts = false;
};
