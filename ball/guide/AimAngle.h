#pragma once
// AimAngle: the launch angle of the aim, from the pointer. Angles are degrees about the view axis,
// counter-clockwise from straight up: 0 up, 90 left, 270 right; the direction of angle c is
// (-sin c, cos c, 0). The launcher may point at most 85 degrees to either side of straight up, so
// the allowed angles are 0..85 and 275..360.

#include "platform/engine/Math.h"

class AimAngle {
public:
    // WEAPON_MUZZLE_ANGLE_LIMIT.
    static constexpr float kLimit = 85.0f;

    // The angle (0..360) of `delta` = pointer - origin on the board: where an object whose up axis
    // points along it is turned to. A zero vector gives 0.
    static float OfVector(engine::Vec2 delta);
    // The angle of a pointer at world x on the aim bar of half-width `halfWidth` (centred on x 0):
    // |x| x 85 / halfWidth, mirrored to 360 - that on the right; beyond either end the end's value.
    // A bar without width gives 0.
    static float OfBar(float x, float halfWidth);
    // Into the allowed range: below 180 at most 85, else at least 275.
    static float Clamp(float angle);
    // The unit direction of an angle.
    static engine::Vec3 Direction(float angle);
};
