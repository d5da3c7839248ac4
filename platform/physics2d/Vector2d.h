#pragma once
// The double-precision vector every query computes in; floats from the game convert exactly.

#include <cmath>

#include "platform/physics2d/Vec2.h"

namespace physics2d {

struct Vector2d {
    double x = 0.0;
    double y = 0.0;

    static Vector2d From(Vec2 value) { return {value.x, value.y}; }
    Vec2 ToFloat() const { return {static_cast<float>(x), static_cast<float>(y)}; }

    friend Vector2d operator+(Vector2d a, Vector2d b) { return {a.x + b.x, a.y + b.y}; }
    friend Vector2d operator-(Vector2d a, Vector2d b) { return {a.x - b.x, a.y - b.y}; }
    friend Vector2d operator*(Vector2d a, double s) { return {a.x * s, a.y * s}; }
    friend bool operator==(const Vector2d&, const Vector2d&) = default;
};

inline double Dot(Vector2d a, Vector2d b) { return a.x * b.x + a.y * b.y; }
inline double Cross(Vector2d a, Vector2d b) { return a.x * b.y - a.y * b.x; }
// An axis-aligned length is taken exactly, so axis normals come out exactly (1, 0), (0, -1), ...
inline double Length(Vector2d a) {
    if (a.x == 0.0) return std::fabs(a.y);
    if (a.y == 0.0) return std::fabs(a.x);
    return std::sqrt(a.x * a.x + a.y * a.y);
}

}  // namespace physics2d
