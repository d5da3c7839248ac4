#pragma once
// Collider: makes an object touchable. A box in the object's local space; with no size of its own it
// takes the rectangle of the widget on the same object. Disabling the component turns touches off
// (they then fall through to what lies below).

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace ui {

class Collider : public engine::Component {
public:
    engine::Vec2 center;
    // Zero: the size of the widget on this object (or nothing when there is none).
    engine::Vec2 size;

    bool ContainsWorldPoint(engine::Vec2 world) const;
    // The box's centre in world space (the test API touches there).
    engine::Vec2 WorldCenter() const;
};

}  // namespace ui
