#pragma once
// A collider's outline placed in the world by its owner's pose, in double precision: a convex
// polygon wound counter-clockwise (a box is one with 4 corners) or a circle, with its exact bounds.

#include <array>
#include <cmath>

#include "platform/physics2d/ColliderShape.h"
#include "platform/physics2d/Pose.h"
#include "platform/physics2d/Vector2d.h"

namespace physics2d {

struct PlacedShape {
    // What every query reads first comes first, in one cache line.
    Vector2d min;
    Vector2d max;
    bool isCircle = false;
    // False when the pose squeezes the outline to no area (a scale of 0): such a shape is never hit.
    bool solid = false;
    int cornerCount = 0;
    Vector2d centre;
    double radius = 0.0;
    std::array<Vector2d, ColliderShape::kMaxCorners> corners{};
    // Outward unit normal of the edge from corner i to corner i + 1.
    std::array<Vector2d, ColliderShape::kMaxCorners> normals{};
    // Edge i from corner i to corner i + 1, and its squared length.
    std::array<Vector2d, ColliderShape::kMaxCorners> edges{};
    std::array<double, ColliderShape::kMaxCorners> edgeLengthsSquared{};

    // Places a shape that passed ColliderShape::Problem().
    static PlacedShape Place(const ColliderShape& shape, const Pose& pose);
    // Whether the shape placed by the pose may reach into the box min..max: a cheap test on bounds
    // that never says no to a shape that does (a shape with a broken pose gives no).
    static bool MayReach(const ColliderShape& shape, const Pose& pose, Vector2d min, Vector2d max) {
        // Unturned owners, nearly every collider of a board, take the short way.
        if (pose.rotationDegrees != 0.0 || shape.Kind() == ShapeKind::Circle) return MayReachTurned(shape, pose, min, max);
        const double centreX = pose.x + shape.BoundsCentreX() * pose.scaleX;
        const double centreY = pose.y + shape.BoundsCentreY() * pose.scaleY;
        const double reachX = shape.BoundsHalfWidth() * std::fabs(pose.scaleX);
        const double reachY = shape.BoundsHalfHeight() * std::fabs(pose.scaleY);
        return centreX - reachX <= max.x && centreX + reachX >= min.x && centreY - reachY <= max.y &&
               centreY + reachY >= min.y;
    }
    static bool MayReachTurned(const ColliderShape& shape, const Pose& pose, Vector2d min, Vector2d max);
};

}  // namespace physics2d
