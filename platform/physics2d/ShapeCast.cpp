#include "platform/physics2d/ShapeCast.h"

#include <array>
#include <cmath>
#include <limits>

namespace physics2d {

namespace {

struct Edge {
    Vector2d start;
    Vector2d along;      // from start to end
    double lengthSquared;
    Vector2d normal;     // outward, unit
};

// Edge i of a placed polygon, as the tests below read it.
Edge EdgeOf(const PlacedShape& shape, int index) {
    const auto at = static_cast<std::size_t>(index);
    return {shape.corners[at], shape.edges[at], shape.edgeLengthsSquared[at], shape.normals[at]};
}

// The point projects onto the edge between its two ends (both included).
bool WithinSpan(const Edge& edge, Vector2d point) {
    const double projection = Dot(point - edge.start, edge.along);
    return projection >= 0.0 && projection <= edge.lengthSquared;
}

std::optional<ShapeContact> CircleOverlap(const PlacedShape& shape, Vector2d centre, double radius,
                                          Vector2d fallbackNormal) {
    const Vector2d offset = centre - shape.centre;
    const double distance = Length(offset);
    if (!(distance <= shape.radius + radius)) return std::nullopt;
    const Vector2d normal = distance > 0.0 ? offset * (1.0 / distance) : fallbackNormal;
    return ShapeContact{0.0, shape.centre + normal * shape.radius, centre, normal};
}

std::optional<ShapeContact> PolygonOverlap(const PlacedShape& shape, Vector2d centre,
                                           double radius) {
    // Outside distance: to the nearest face whose span the centre lies over, or the nearest corner.
    bool inside = true;
    int leastPenetrated = 0;
    double leastPenetration = -std::numeric_limits<double>::infinity();
    double nearest = std::numeric_limits<double>::infinity();
    Vector2d nearestPoint;
    Vector2d nearestNormal;
    for (int index = 0; index < shape.cornerCount; ++index) {
        const Edge edge = EdgeOf(shape, index);
        const double height = Dot(centre - edge.start, edge.normal);
        // The shape lies wholly behind each face's line: farther than the radius above one, no overlap.
        if (height > radius) return std::nullopt;
        if (height > leastPenetration) {
            leastPenetration = height;
            leastPenetrated = index;
        }
        if (height <= 0.0) continue;
        inside = false;
        if (height < nearest && WithinSpan(edge, centre)) {
            nearest = height;
            nearestPoint = centre - edge.normal * height;
            nearestNormal = edge.normal;
        }
    }
    if (inside) {
        const Edge face = EdgeOf(shape, leastPenetrated);
        return ShapeContact{0.0, centre - face.normal * leastPenetration, centre, face.normal};
    }
    if (nearest == std::numeric_limits<double>::infinity()) {
        // Over no face's span: the nearest point is a corner.
        int nearestCorner = 0;
        double nearestSquared = std::numeric_limits<double>::infinity();
        for (int index = 0; index < shape.cornerCount; ++index) {
            const Vector2d offset = centre - shape.corners[static_cast<std::size_t>(index)];
            const double squared = Dot(offset, offset);
            if (squared < nearestSquared) {
                nearestSquared = squared;
                nearestCorner = index;
            }
        }
        nearestPoint = shape.corners[static_cast<std::size_t>(nearestCorner)];
        nearest = Length(centre - nearestPoint);
        nearestNormal = (centre - nearestPoint) * (1.0 / nearest);
    }
    if (!(nearest <= radius)) return std::nullopt;
    return ShapeContact{0.0, nearestPoint, centre, nearestNormal};
}

// Entry into the disc of `reach` around `target` for a centre moving from `origin` along
// `direction`, when the centre starts outside it.
// (Inlined: a corner test runs for every corner a long cast passes.)
[[gnu::always_inline]] inline std::optional<double> DiscEntry(Vector2d target, double reach, Vector2d origin,
                                                              Vector2d direction) {
    const Vector2d offset = origin - target;
    const double approach = Dot(offset, direction);
    if (approach >= 0.0) return std::nullopt;
    const double outside = Dot(offset, offset) - reach * reach;
    const double discriminant = approach * approach - outside;
    if (discriminant < 0.0) return std::nullopt;
    // The nearer root written without cancellation.
    const double entry = outside / (-approach + std::sqrt(discriminant));
    return entry < 0.0 ? 0.0 : entry;
}

std::optional<ShapeContact> CircleSweep(const PlacedShape& shape, Vector2d origin, double radius, Vector2d direction,
                                        double length) {
    const std::optional<double> entry = DiscEntry(shape.centre, shape.radius + radius, origin, direction);
    if (!entry || !(*entry <= length)) return std::nullopt;
    const Vector2d centroid = origin + direction * *entry;
    const Vector2d offset = centroid - shape.centre;
    const double distance = Length(offset);
    const Vector2d normal = distance > 0.0 ? offset * (1.0 / distance) : direction * -1.0;
    return ShapeContact{*entry, shape.centre + normal * shape.radius, centroid, normal};
}

std::optional<ShapeContact> PolygonSweep(const PlacedShape& shape, Vector2d origin, double radius,
                                         Vector2d direction, double length) {
    // The circle meets the shape where its centre enters the shape grown by the radius: that grown
    // shape is convex, so the centre enters it once, either through a face's line moved out by the
    // radius (within the face's span) or through the disc of the radius around a corner.
    double best = std::numeric_limits<double>::infinity();
    ShapeContact contact;
    for (int index = 0; index < shape.cornerCount; ++index) {
        const Edge edge = EdgeOf(shape, index);
        const double closing = -Dot(direction, edge.normal);
        const double clearance = Dot(origin - edge.start, edge.normal) - radius;
        // The shape lies behind each face's line: a centre that stays beyond one never meets it.
        if (clearance > 0.0 && (!(closing > 0.0) || clearance > length * closing)) return std::nullopt;
        if (!(closing > 0.0) || clearance < 0.0) continue;
        const double travel = clearance / closing;
        if (!(travel < best)) continue;
        const Vector2d centroid = origin + direction * travel;
        if (!WithinSpan(edge, centroid)) continue;
        best = travel;
        contact = {travel, centroid - edge.normal * radius, centroid, edge.normal};
    }
    // A face entry is the one entry; otherwise a corner. A point (radius 0) passing a corner has
    // already met one of the corner's faces at its end.
    if (best == std::numeric_limits<double>::infinity() && radius > 0.0) {
        for (int index = 0; index < shape.cornerCount; ++index) {
            const Vector2d corner = shape.corners[static_cast<std::size_t>(index)];
            const std::optional<double> travel = DiscEntry(corner, radius, origin, direction);
            if (!travel || !(*travel < best)) continue;
            const Vector2d centroid = origin + direction * *travel;
            const Vector2d offset = centroid - corner;
            const double distance = Length(offset);
            if (!(distance > 0.0)) continue;
            best = *travel;
            contact = {*travel, corner, centroid, offset * (1.0 / distance)};
        }
    }
    if (!(best <= length)) return std::nullopt;
    return contact;
}

}  // namespace

std::optional<ShapeContact> OverlapContact(const PlacedShape& shape, Vector2d centre, double radius) {
    if (!shape.solid) return std::nullopt;
    if (shape.isCircle) return CircleOverlap(shape, centre, radius, {0.0, 1.0});
    return PolygonOverlap(shape, centre, radius);
}

std::optional<ShapeContact> CastContact(const PlacedShape& shape, Vector2d origin, double radius, Vector2d direction,
                                        double length) {
    if (!shape.solid) return std::nullopt;
    const bool moves = length > 0.0 && !(direction.x == 0.0 && direction.y == 0.0);
    if (shape.isCircle) {
        // A centre on the circle's own centre has no outward direction: push back against the cast.
        const Vector2d fallback = moves ? direction * -1.0 : Vector2d{0.0, 1.0};
        if (auto overlap = CircleOverlap(shape, origin, radius, fallback)) return overlap;
        if (!moves) return std::nullopt;
        return CircleSweep(shape, origin, radius, direction, length);
    }
    if (auto overlap = PolygonOverlap(shape, origin, radius)) return overlap;
    if (!moves) return std::nullopt;
    return PolygonSweep(shape, origin, radius, direction, length);
}

}  // namespace physics2d
