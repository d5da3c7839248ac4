/*
 * Passes press, click and drag events on to handlers that other code assigns, each called with the
 * listener's object as sender; an unset handler is skipped.
 */
#include "platform/ui/ClickListener.h"

#include "platform/engine/Object.h"

namespace ui {

ClickListener* ClickListener::Get(engine::Object* object) {
    if (object == nullptr) return nullptr;
    if (auto* existing = object->GetComponent<ClickListener>()) return existing;
    return object->AddComponent<ClickListener>();
}

void ClickListener::Clear() {
    parameter = std::monostate{};
    onClick = nullptr;
    onPress = nullptr;
    onDrag = nullptr;
}

void ClickListener::OnPress(bool pressed) {
    // Calls a copy, so the running function stays alive if it clears or replaces `onPress`.
    if (auto handler = onPress) handler(GetObject(), pressed);
}

void ClickListener::OnClick() {
    // Copies, so that a handler may clear or replace them.
    if (auto handler = onClick) {
        const Argument value = parameter;
        handler(GetObject(), value);
    }
}

void ClickListener::OnDrag(engine::Vec2 screenDelta) {
    if (auto handler = onDrag) handler(GetObject(), screenDelta);
}

}  // namespace ui
