#pragma once
// What a component on a touchable object (one with a ui::Collider) receives. Components derive from
// it beside engine::Component; every handler on the touched object gets the event.

#include "platform/engine/Math.h"

namespace ui {

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    // true when the touch goes down on the object, false when it is lifted (wherever it is then).
    virtual void OnPress(bool /*pressed*/) {}
    // Lifted over the same object without having been dragged.
    virtual void OnClick() {}
    virtual void OnDragStart() {}
    // Movement since the last drag event, in screen pixels.
    virtual void OnDrag(engine::Vec2 /*screenDelta*/) {}
    virtual void OnDragEnd() {}
};

}  // namespace ui
