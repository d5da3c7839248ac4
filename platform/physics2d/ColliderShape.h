#pragma once
// The outline of a collider in its owner's local units: a box (size, offset), a convex polygon of
// 3 or 4 corners (either winding), or a circle (radius, offset). A value; the world checks it with
// Problem() before it accepts it.

#include <array>
#include <initializer_list>
#include <span>
#include <string>

#include "platform/physics2d/Vec2.h"

namespace physics2d {

enum class ShapeKind { Box, Polygon, Circle };

class ColliderShape {
public:
    static constexpr int kMaxCorners = 4;

    ColliderShape() = default;  // a unit box at the owner's origin
    static ColliderShape Box(Vec2 size, Vec2 offset = {});
    static ColliderShape Polygon(std::span<const Vec2> corners);
    static ColliderShape Polygon(std::initializer_list<Vec2> corners);
    static ColliderShape Circle(float radius, Vec2 offset = {});

    ShapeKind Kind() const { return kind_; }
    Vec2 Size() const { return size_; }
    Vec2 Offset() const { return offset_; }
    float Radius() const { return radius_; }
    // The polygon's corners in the order given (empty for a box or a circle).
    std::span<const Vec2> Corners() const;

    // Centre and half size of the outline's local bounds (for a circle: its offset and radius),
    // kept so that a query can reject a far collider cheaply.
    double BoundsCentreX() const { return boundsCentreX_; }
    double BoundsCentreY() const { return boundsCentreY_; }
    double BoundsHalfWidth() const { return boundsHalfWidth_; }
    double BoundsHalfHeight() const { return boundsHalfHeight_; }

    // Why the shape cannot collide, or the empty text when it can: a box needs a positive size,
    // a circle a positive radius, a polygon 3 or 4 finite corners, strictly convex.
    std::string Problem() const;

private:
    ShapeKind kind_ = ShapeKind::Box;
    Vec2 size_{1.0f, 1.0f};
    Vec2 offset_{};
    float radius_ = 0.0f;
    std::array<Vec2, kMaxCorners> corners_{};
    int givenCornerCount_ = 0;  // may exceed kMaxCorners: kept to report it
    double boundsCentreX_ = 0.0;
    double boundsCentreY_ = 0.0;
    double boundsHalfWidth_ = 0.5;
    double boundsHalfHeight_ = 0.5;
};

}  // namespace physics2d
