/*
 * Keeps a polygon outline that starts as a valid square and is replaced only by one that passes
 * its check.
 */
#include "platform/colliders/PolygonCollider2D.h"

#include "platform/log/Log.h"

namespace physics2d {

PolygonCollider2D::PolygonCollider2D()
    : outline(ColliderShape::Polygon({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}})) {}

void PolygonCollider2D::SetPoints(std::span<const Vec2> points) {
    const ColliderShape candidate = ColliderShape::Polygon(points);
    // Checking a separate candidate leaves both `outline` and the live collider untouched on
    // refusal.
    const std::string problem = candidate.Problem();
    if (!problem.empty()) {
        logging::Warning("PolygonCollider2D.SetPoints > refused: {0}; the old outline is kept", problem);
        return;
    }
    outline = candidate;
    OutlineChanged();
}

}  // namespace physics2d
