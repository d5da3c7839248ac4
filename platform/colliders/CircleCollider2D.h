#pragma once
// A circle collider on an engine object: radius and offset in the object's local units (the
// radius grows with the larger of the object's two scales).

#include "platform/colliders/Collider2D.h"

namespace physics2d {

class CircleCollider2D : public Collider2D {
public:
    float Radius() const { return radius; }
    void SetRadius(float value);
    Vec2 Offset() const { return offset; }
    void SetOffset(Vec2 value);

protected:
    ColliderShape Outline() const override { return ColliderShape::Circle(radius, offset); }

private:
    float radius = 0.5f;
    Vec2 offset{};
};

}  // namespace physics2d
