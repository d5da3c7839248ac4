/*
 * Turns a local outline and an owner's pose into world geometry for exact tests, and offers a
 * cheaper bounds test that needs no corners. Both share one transform, which scales, then rotates,
 * then moves. Place() yields either a circle or counter-clockwise corners with outward normals,
 * and marks as not solid whatever has collapsed to nothing or has an unusable pose.
 */
#include "platform/physics2d/PlacedShape.h"

#include <algorithm>
#include <cmath>

namespace physics2d {

namespace {

struct Rotation {
    double cosine = 1.0;
    double sine = 0.0;
};

// Quarter turns are exact so that a turned box keeps its faces on the axes.
Rotation RotationOf(double degrees) {
    if (degrees == 0.0) return {1.0, 0.0};
    const double turn = std::fmod(degrees, 360.0);
    // fmod keeps the sign of its input, so -90 becomes 270 here and meets the exact case below.
    const double wrapped = turn < 0.0 ? turn + 360.0 : turn;
    if (wrapped == 0.0) return {1.0, 0.0};
    if (wrapped == 90.0) return {0.0, 1.0};
    if (wrapped == 180.0) return {-1.0, 0.0};
    if (wrapped == 270.0) return {0.0, -1.0};
    const double radians = wrapped * (3.14159265358979323846 / 180.0);
    return {std::cos(radians), std::sin(radians)};
}

// Scaling comes before rotation, so the scale acts along the owner's own axes. Local (1,0) at
// scale 2, turned 90 degrees and moved to (10,0), lands on (10,2).
Vector2d Transform(const Pose& pose, const Rotation& rotation, Vector2d local) {
    const double x = local.x * pose.scaleX;
    const double y = local.y * pose.scaleY;
    return {pose.x + (x * rotation.cosine - y * rotation.sine), pose.y + (x * rotation.sine + y * rotation.cosine)};
}

}  // namespace

// Compares the box min..max with an upright box around the turned local bounds. Touching edges
// count as reaching. True is no proof of contact, since a turned outline need not fill that
// upright box.
bool PlacedShape::MayReachTurned(const ColliderShape& shape, const Pose& pose, Vector2d min, Vector2d max) {
    const Rotation rotation = RotationOf(pose.rotationDegrees);
    const Vector2d centre = Transform(pose, rotation, {shape.BoundsCentreX(), shape.BoundsCentreY()});
    double reachX;
    double reachY;
    if (shape.Kind() == ShapeKind::Circle) {
        // Must use the same larger-scale rule as Place(), or this test could reject a circle that
        // the placed shape would hit.
        reachX = reachY = shape.BoundsHalfWidth() * std::max(std::fabs(pose.scaleX), std::fabs(pose.scaleY));
    } else {
        // The local bounds' half size, scaled, then turned outwards.
        const double halfX = shape.BoundsHalfWidth() * std::fabs(pose.scaleX);
        const double halfY = shape.BoundsHalfHeight() * std::fabs(pose.scaleY);
        // Half sizes 2 by 1 turned 90 degrees reach 1 across and 2 up. Absolute values keep both
        // terms adding up whatever the quadrant.
        reachX = std::fabs(rotation.cosine) * halfX + std::fabs(rotation.sine) * halfY;
        reachY = std::fabs(rotation.sine) * halfX + std::fabs(rotation.cosine) * halfY;
    }
    return centre.x - reachX <= max.x && centre.x + reachX >= min.x && centre.y - reachY <= max.y &&
           centre.y + reachY >= min.y;
}

PlacedShape PlacedShape::Place(const ColliderShape& shape, const Pose& pose) {
    PlacedShape placed;
    // Tested before any arithmetic, because one NaN or infinity would spread into the corners and
    // bounds.
    if (!std::isfinite(pose.x) || !std::isfinite(pose.y) || !std::isfinite(pose.rotationDegrees) ||
        !std::isfinite(pose.scaleX) || !std::isfinite(pose.scaleY)) {
        placed.min = placed.max = placed.centre = {0.0, 0.0};
        return placed;  // not solid: an owner with a broken pose is never hit
    }
    const Rotation rotation = RotationOf(pose.rotationDegrees);
    const Vector2d offset = Vector2d::From(shape.Offset());

    if (shape.Kind() == ShapeKind::Circle) {
        placed.isCircle = true;
        placed.centre = Transform(pose, rotation, offset);
        // A circle stays a circle under uneven scale by taking the larger magnitude: radius 0.5 at
        // scale (2,-3) becomes 1.5. Mirroring therefore has no effect on the radius.
        placed.radius = static_cast<double>(shape.Radius()) * std::max(std::fabs(pose.scaleX), std::fabs(pose.scaleY));
        placed.solid = placed.radius > 0.0;
        placed.min = {placed.centre.x - placed.radius, placed.centre.y - placed.radius};
        placed.max = {placed.centre.x + placed.radius, placed.centre.y + placed.radius};
        return placed;
    }

    if (shape.Kind() == ShapeKind::Box) {
        const double halfWidth = static_cast<double>(shape.Size().x) * 0.5;
        const double halfHeight = static_cast<double>(shape.Size().y) * 0.5;
        // Listed counter-clockwise from the lower left, so only a mirroring scale can reverse a
        // box's winding.
        const std::array<Vector2d, 4> local{{{offset.x - halfWidth, offset.y - halfHeight},
                                             {offset.x + halfWidth, offset.y - halfHeight},
                                             {offset.x + halfWidth, offset.y + halfHeight},
                                             {offset.x - halfWidth, offset.y + halfHeight}}};
        for (const Vector2d& corner : local) placed.corners[static_cast<std::size_t>(placed.cornerCount++)] = Transform(pose, rotation, corner);
    } else {
        for (const Vec2& corner : shape.Corners()) {
            placed.corners[static_cast<std::size_t>(placed.cornerCount++)] = Transform(pose, rotation, Vector2d::From(corner));
        }
    }

    // Shoelace sum, positive for counter-clockwise corners. A unit box gives 2, the same box with
    // scaleX -1 gives -2, and a zero scale on one axis gives 0.
    double twiceArea = 0.0;
    for (int index = 0; index < placed.cornerCount; ++index) {
        twiceArea += Cross(placed.corners[static_cast<std::size_t>(index)],
                           placed.corners[static_cast<std::size_t>((index + 1) % placed.cornerCount)]);
    }
    // A mirroring scale or a clockwise outline: wind counter-clockwise so that edge normals face out.
    if (twiceArea < 0.0) std::reverse(placed.corners.begin(), placed.corners.begin() + placed.cornerCount);
    // The sum keeps its old sign after the reversal, so this compares with zero rather than asking
    // for a positive area.
    placed.solid = twiceArea != 0.0;
    // Runs after the reversal, since normals and edges must follow the final corner order. A flat
    // outline skips it, which avoids dividing by the zero length of a collapsed edge.
    for (int index = 0; placed.solid && index < placed.cornerCount; ++index) {
        const int next = index + 1 == placed.cornerCount ? 0 : index + 1;
        const Vector2d along = placed.corners[static_cast<std::size_t>(next)] - placed.corners[static_cast<std::size_t>(index)];
        const double length = Length(along);
        // Counter-clockwise winding: the outside lies to the right of each edge.
        placed.normals[static_cast<std::size_t>(index)] = {along.y / length, -along.x / length};
        // Kept at full length, unlike the normal; edge i runs from corner i to the next, and the
        // last one closes the outline.
        placed.edges[static_cast<std::size_t>(index)] = along;
        placed.edgeLengthsSquared[static_cast<std::size_t>(index)] = Dot(along, along);
    }

    // Bounds come from the placed corners themselves, so they are tight at any angle, and they are
    // filled in even when the outline is not solid.
    placed.min = placed.max = placed.corners[0];
    for (int index = 1; index < placed.cornerCount; ++index) {
        const Vector2d& corner = placed.corners[static_cast<std::size_t>(index)];
        placed.min = {std::min(placed.min.x, corner.x), std::min(placed.min.y, corner.y)};
        placed.max = {std::max(placed.max.x, corner.x), std::max(placed.max.y, corner.y)};
    }
    return placed;
}

}  // namespace physics2d
