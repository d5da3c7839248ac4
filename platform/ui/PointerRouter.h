#pragma once
// Turns the frame's pointer input into UI events: a press goes to the topmost collider under it,
// moving past a small threshold makes it a drag, lifting it sends the release and, when it was not
// a drag and ends over the same object, the click. The first UI root runs it every frame.

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class Object;
}
namespace input {
class InputState;
}

namespace ui {

class PointerRouter {
public:
    // Screen pixels a press may move before it counts as a drag.
    static constexpr float kDragThreshold = 8.0f;

    void Process(const input::InputState& input);
    engine::Object* Pressed() const { return pressed.Get(); }
    bool IsDragging() const { return dragging; }

    // Event delivery to every ui::PointerHandler on `object` (no hit-test); the test API uses them.
    static void SendPress(engine::Object& object, bool isPressed);
    static void SendClick(engine::Object& object);
    static void SendDragStart(engine::Object& object);
    static void SendDrag(engine::Object& object, engine::Vec2 screenDelta);
    static void SendDragEnd(engine::Object& object);

private:
    engine::Ref<engine::Object> pressed;
    engine::Vec2 pressPosition;
    engine::Vec2 lastPosition;
    bool holding = false;
    bool dragging = false;
};

}  // namespace ui
