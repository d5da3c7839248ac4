#pragma once
// One result of a circle cast or a line cast. Values are single precision as the game reads
// them; they are computed in double and rounded once.

#include "platform/physics2d/Vec2.h"

namespace physics2d {

class Collider;

struct CastHit {
    float distance = 0.0f;      // along the cast, world units; 0 when overlapped at the start
    float fraction = 0.0f;      // distance / length (0 for a cast of length 0)
    Vec2 point;                 // contact point on the collider's boundary
    Vec2 centroid;              // the cast circle's centre at contact (the point itself for a line)
    Vec2 normal;                // unit, out of the collider towards the cast
    const Collider* collider = nullptr;  // valid while the collider lives
};

}  // namespace physics2d
