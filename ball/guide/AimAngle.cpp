/*
 * Turns a pointer offset or bar position into a launch angle, and an angle into a direction; OfBar
 * stays within the limit by itself, while OfVector covers the full circle and needs Clamp.
 */
#include "ball/guide/AimAngle.h"

#include <cmath>

float AimAngle::OfVector(engine::Vec2 delta) {
    if (delta.x == 0.0f && delta.y == 0.0f) return 0.0f;
    // Counter-clockwise from up: atan2 of (-x, y).
    float angle = engine::Degrees(std::atan2(-delta.x, delta.y));
    if (angle < 0.0f) angle += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360 in float; this folds it to 0.
    if (angle >= 360.0f) angle -= 360.0f;
    return angle;
}

float AimAngle::OfBar(float x, float halfWidth) {
    if (!(halfWidth > 0.0f)) return 0.0f;
    if (x < -halfWidth) return kLimit;
    if (x > halfWidth) return 360.0f - kLimit;
    const float angle = std::fabs(x) * kLimit / halfWidth;
    return x > 0.0f ? 360.0f - angle : angle;
}

float AimAngle::Clamp(float angle) {
    if (angle < 180.0f) return angle < kLimit ? angle : kLimit;
    return angle > 360.0f - kLimit ? angle : 360.0f - kLimit;
}

engine::Vec3 AimAngle::Direction(float angle) {
    // Exact on the quarter turns, as the objects' own rotation is.
    const engine::SinCos turn = engine::SinCosDegrees(angle);
    return {-turn.sin, turn.cos, 0.0f};
}
