/*
 * Builds shape values and judges whether they can collide. The factories store what they are given
 * without rejecting anything, and work out the local bounds in double precision at the same time,
 * so those bounds always match the outline. Problem() is the separate check to run before a shape
 * is used, and it depends on the factories keeping enough of a bad input, such as the true corner
 * count, to describe it.
 */
#include "platform/physics2d/ColliderShape.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/physics2d/Vector2d.h"

namespace physics2d {

ColliderShape ColliderShape::Box(Vec2 size, Vec2 offset) {
    ColliderShape shape;
    shape.kind_ = ShapeKind::Box;
    shape.size_ = size;
    shape.offset_ = offset;
    shape.boundsCentreX_ = offset.x;
    shape.boundsCentreY_ = offset.y;
    shape.boundsHalfWidth_ = static_cast<double>(size.x) * 0.5;
    shape.boundsHalfHeight_ = static_cast<double>(size.y) * 0.5;
    return shape;
}

ColliderShape ColliderShape::Polygon(std::span<const Vec2> corners) {
    ColliderShape shape;
    shape.kind_ = ShapeKind::Polygon;
    shape.size_ = {};
    // The count as given, not as stored: five corners keep the first four but leave 5 here, which
    // is how Problem() can still refuse the shape.
    shape.givenCornerCount_ = static_cast<int>(corners.size());
    const auto kept = std::min<std::size_t>(corners.size(), kMaxCorners);
    std::copy_n(corners.begin(), kept, shape.corners_.begin());
    if (kept > 0) {
        // Bounds cover the stored corners only. Corners (0,0), (4,0), (0,2) give centre (2,1) and
        // half size 2 by 1. With no corners the default bounds stay.
        double minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
        for (std::size_t index = 1; index < kept; ++index) {
            minX = std::min(minX, static_cast<double>(corners[index].x));
            maxX = std::max(maxX, static_cast<double>(corners[index].x));
            minY = std::min(minY, static_cast<double>(corners[index].y));
            maxY = std::max(maxY, static_cast<double>(corners[index].y));
        }
        shape.boundsCentreX_ = (minX + maxX) * 0.5;
        shape.boundsCentreY_ = (minY + maxY) * 0.5;
        shape.boundsHalfWidth_ = (maxX - minX) * 0.5;
        shape.boundsHalfHeight_ = (maxY - minY) * 0.5;
    }
    return shape;
}

ColliderShape ColliderShape::Polygon(std::initializer_list<Vec2> corners) {
    return Polygon(std::span<const Vec2>(corners.begin(), corners.size()));
}

ColliderShape ColliderShape::Circle(float radius, Vec2 offset) {
    ColliderShape shape;
    shape.kind_ = ShapeKind::Circle;
    shape.size_ = {};
    shape.radius_ = radius;
    shape.offset_ = offset;
    shape.boundsCentreX_ = offset.x;
    shape.boundsCentreY_ = offset.y;
    shape.boundsHalfWidth_ = shape.boundsHalfHeight_ = radius;
    return shape;
}

std::span<const Vec2> ColliderShape::Corners() const {
    if (kind_ != ShapeKind::Polygon) return {};
    // The given count may exceed the array, so it is capped before it becomes the length of the
    // view.
    return std::span<const Vec2>(corners_.data(), static_cast<std::size_t>(std::min(givenCornerCount_, kMaxCorners)));
}

namespace {

bool IsFinite(Vec2 value) { return std::isfinite(value.x) && std::isfinite(value.y); }

std::string PolygonProblem(std::span<const Vec2> corners, int givenCount) {
    // Checked first, so from here on the view holds exactly givenCount corners and the wrapped
    // indices below name three different ones.
    if (givenCount < 3 || givenCount > ColliderShape::kMaxCorners) {
        return logging::Format("a polygon needs 3 or 4 corners, got {0}", givenCount);
    }
    const int count = static_cast<int>(corners.size());
    int turnSign = 0;
    for (int index = 0; index < count; ++index) {
        if (!IsFinite(corners[static_cast<std::size_t>(index)])) return "a polygon corner is not a finite number";
        const Vector2d a = Vector2d::From(corners[static_cast<std::size_t>(index)]);
        const Vector2d b = Vector2d::From(corners[static_cast<std::size_t>((index + 1) % count)]);
        const Vector2d c = Vector2d::From(corners[static_cast<std::size_t>((index + 2) % count)]);
        // The turn at corner b: positive to the left, negative to the right. For (0,0), (1,0),
        // (0,1) it is 1. Zero means the three lie on one line or two of them coincide.
        const double turn = Cross(b - a, c - b);
        if (turn == 0.0) return "a polygon has a straight or repeated corner";
        const int sign = turn > 0.0 ? 1 : -1;
        // Either winding passes as long as it never changes. With at most four corners this also
        // rules out outlines that cross themselves; with five or more, a star could turn one way
        // throughout.
        if (turnSign != 0 && sign != turnSign) return "a polygon is not convex";
        turnSign = sign;
    }
    return {};
}

}  // namespace

std::string ColliderShape::Problem() const {
    switch (kind_) {
        case ShapeKind::Box:
            if (!IsFinite(size_) || !IsFinite(offset_)) return "a box size or offset is not a finite number";
            if (!(size_.x > 0.0f) || !(size_.y > 0.0f)) return "a box needs a positive width and height";
            return {};
        case ShapeKind::Circle:
            if (!std::isfinite(radius_) || !IsFinite(offset_)) return "a circle radius or offset is not a finite number";
            if (!(radius_ > 0.0f)) return "a circle needs a positive radius";
            return {};
        case ShapeKind::Polygon:
            return PolygonProblem(Corners(), givenCornerCount_);
    }
    return "unknown shape kind";
}

}  // namespace physics2d
