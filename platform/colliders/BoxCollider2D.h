#pragma once
// A box collider on an engine object: size and offset in the object's local units.

#include "platform/colliders/Collider2D.h"

namespace physics2d {

class BoxCollider2D : public Collider2D {
public:
    Vec2 Size() const { return size; }
    void SetSize(Vec2 value);
    Vec2 Offset() const { return offset; }
    void SetOffset(Vec2 value);

protected:
    ColliderShape Outline() const override { return ColliderShape::Box(size, offset); }

private:
    Vec2 size{1.0f, 1.0f};
    Vec2 offset{};
};

}  // namespace physics2d
