#pragma once
// An axis-aligned box in world units: min is the bottom-left corner, max the top-right.

#include "platform/physics2d/Vec2.h"

namespace physics2d {

struct Aabb {
    Vec2 min;
    Vec2 max;

    Vec2 Centre() const { return {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}; }
    Vec2 Extents() const { return {(max.x - min.x) * 0.5f, (max.y - min.y) * 0.5f}; }
};

}  // namespace physics2d
