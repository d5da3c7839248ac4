#pragma once
// Exact contact of a moving circle with one placed shape, in double precision and with no skin:
// touching counts. A radius of 0 makes the circle a point, which is how a line cast is answered.

#include <optional>

#include "platform/physics2d/PlacedShape.h"
#include "platform/physics2d/Vector2d.h"

namespace physics2d {

struct ShapeContact {
    double distance = 0.0;  // along the cast; 0 when the circle overlaps the shape at its start
    Vector2d point;         // on the shape's boundary
    Vector2d centroid;      // the circle's centre at contact
    Vector2d normal;        // unit, out of the shape towards the circle
};

// The circle of `radius` at `centre` overlaps or touches the shape: the closest boundary point
// and the normal from it towards the centre; from inside, the face least penetrated.
std::optional<ShapeContact> OverlapContact(const PlacedShape& shape, Vector2d centre, double radius);

// First contact of the circle moving from `origin` along the unit `direction` for `length`
// (contact at exactly `length` counts); a start overlap gives OverlapContact at distance 0.
std::optional<ShapeContact> CastContact(const PlacedShape& shape, Vector2d origin, double radius,
                                        Vector2d direction, double length);

}  // namespace physics2d
