/*
 * Stores a new size or offset before OutlineChanged, which reads it through Outline().
 */
#include "platform/colliders/BoxCollider2D.h"

namespace physics2d {

void BoxCollider2D::SetSize(Vec2 value) {
    size = value;
    OutlineChanged();
}

void BoxCollider2D::SetOffset(Vec2 value) {
    offset = value;
    OutlineChanged();
}

}  // namespace physics2d
