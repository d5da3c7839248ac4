/*
 * Follows one pointer from press to lift and sends its events to the object hit at the press, even
 * after the pointer has left it. Process takes the frame's input in order, down, held, up, so a
 * press and a lift in the same frame are both handled. The reference to the pressed object is read
 * again before a send, because an earlier handler may have destroyed that object.
 */
#include "platform/ui/PointerRouter.h"

#include "platform/engine/Object.h"
#include "platform/input/InputState.h"
#include "platform/ui/Collider.h"
#include "platform/ui/DrawOrder.h"
#include "platform/ui/PointerHandler.h"

namespace ui {
namespace {

template <typename Call>
void ForEachHandler(engine::Object& object, Call call) {
    // A handler may destroy or deactivate its object; the loop stops sending once it is gone.
    engine::Ref<engine::Object> alive(&object);
    for (int index = 0; index < object.ComponentCount() && alive; ++index) {
        engine::Component* component = object.ComponentAt(index);
        if (!component->IsEnabled()) continue;
        // PointerHandler does not derive from engine::Component, so a cast across the two bases
        // finds it; components without it are passed over.
        if (auto* handler = dynamic_cast<PointerHandler*>(component)) call(*handler);
    }
}

}  // namespace

void PointerRouter::SendPress(engine::Object& object, bool isPressed) {
    ForEachHandler(object, [&](PointerHandler& handler) { handler.OnPress(isPressed); });
}
void PointerRouter::SendClick(engine::Object& object) {
    ForEachHandler(object, [](PointerHandler& handler) { handler.OnClick(); });
}
void PointerRouter::SendDragStart(engine::Object& object) {
    ForEachHandler(object, [](PointerHandler& handler) { handler.OnDragStart(); });
}
void PointerRouter::SendDrag(engine::Object& object, engine::Vec2 screenDelta) {
    ForEachHandler(object, [&](PointerHandler& handler) { handler.OnDrag(screenDelta); });
}
void PointerRouter::SendDragEnd(engine::Object& object) {
    ForEachHandler(object, [](PointerHandler& handler) { handler.OnDragEnd(); });
}

void PointerRouter::Process(const input::InputState& input) {
    const engine::Vec2 position = input.PointerPosition();
    if (input.MouseButtonDown(0)) {
        Collider* hit = TopColliderAt(ScreenToUiWorld(position));
        // A press that hits nothing is still held, with an empty reference, so its moves are
        // tracked but sent to nobody.
        pressed = hit != nullptr ? hit->GetObject() : nullptr;
        pressPosition = position;
        lastPosition = position;
        holding = true;
        dragging = false;
        if (engine::Object* target = pressed.Get()) SendPress(*target, true);
    }
    if (holding && (input.MouseButton(0) || input.MouseButtonUp(0))) {
        // Measured straight from the press point: 5 and then 5 pixels the same way make 10 and
        // start a drag, exactly 8 does not.
        if (!dragging && (position - pressPosition).Length() > kDragThreshold) {
            dragging = true;
            if (engine::Object* target = pressed.Get()) SendDragStart(*target);
        }
        if (dragging && position != lastPosition) {
            if (engine::Object* target = pressed.Get()) SendDrag(*target, position - lastPosition);
        }
        // Updated below the threshold too: after moves of 5 and 5 pixels the first OnDrag carries
        // 5, not 10.
        lastPosition = position;
    }
    if (holding && input.MouseButtonUp(0)) {
        holding = false;
        engine::Object* target = pressed.Get();
        if (target == nullptr) return;
        SendPress(*target, false);
        if (dragging) {
            if (engine::Object* still = pressed.Get()) SendDragEnd(*still);
        } else if (engine::Object* still = pressed.Get()) {
            // Tested after the release was sent, so what its handlers moved or covered already
            // counts.
            Collider* hit = TopColliderAt(ScreenToUiWorld(position));
            if (hit != nullptr && hit->GetObject() == still) SendClick(*still);
        }
        pressed.Reset();
        dragging = false;
    }
}

}  // namespace ui
