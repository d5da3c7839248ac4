/*
 * Runs the handlers of an event in list order, from a copy, so that a handler may change the live
 * list during the call.
 */
#include "platform/ui/EventTrigger.h"

namespace ui {

void EventTrigger::OnPress(bool pressed) {
    const auto handlers = onPress;
    for (const auto& handler : handlers) handler(pressed);
}

void EventTrigger::OnClick() {
    const auto handlers = onClick;
    for (const auto& handler : handlers) handler();
}

void EventTrigger::OnDrag(engine::Vec2 screenDelta) {
    const auto handlers = onDrag;
    for (const auto& handler : handlers) handler(screenDelta);
}

}  // namespace ui
