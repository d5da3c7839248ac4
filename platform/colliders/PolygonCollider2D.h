#pragma once
// A convex polygon collider on an engine object: 3 or 4 corners in the object's local units, either
// winding (a brick's square or one of its right triangles). Starts as the unit square.

#include <initializer_list>
#include <span>

#include "platform/colliders/Collider2D.h"

namespace physics2d {

class PolygonCollider2D : public Collider2D {
public:
    PolygonCollider2D();

    std::span<const Vec2> Points() const { return outline.Corners(); }
    // An outline that is not 3 or 4 corners, strictly convex, is refused with a log line; the old
    // one is kept.
    void SetPoints(std::span<const Vec2> points);
    void SetPoints(std::initializer_list<Vec2> points) { SetPoints(std::span<const Vec2>(points.begin(), points.size())); }

protected:
    ColliderShape Outline() const override { return outline; }

private:
    ColliderShape outline;
};

}  // namespace physics2d
