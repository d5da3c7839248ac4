#pragma once
// A point or direction as the game passes it: single precision, x to the right, y up.

namespace physics2d {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    friend bool operator==(const Vec2&, const Vec2&) = default;
};

}  // namespace physics2d
