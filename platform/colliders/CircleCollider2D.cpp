/*
 * Stores a new radius or offset before OutlineChanged, which reads it through Outline().
 */
#include "platform/colliders/CircleCollider2D.h"

namespace physics2d {

void CircleCollider2D::SetRadius(float value) {
    radius = value;
    OutlineChanged();
}

void CircleCollider2D::SetOffset(Vec2 value) {
    offset = value;
    OutlineChanged();
}

}  // namespace physics2d
