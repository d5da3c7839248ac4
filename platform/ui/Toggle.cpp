/*
 * Holds an on/off value and, in a group other than 0, turns the others off when one goes on,
 * before its own listeners hear of it.
 */
#include "platform/ui/Toggle.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace ui {

void Toggle::Set(bool newValue, bool notify) {
    if (newValue == value) return;
    value = newValue;
    if (value && group != 0) {
        // Other toggles of the group, found among the live components in creation order.
        for (engine::Component* component : engine::Engine::Current().AllComponents()) {
            auto* other = dynamic_cast<Toggle*>(component);
            if (other != nullptr && other != this && other->group == group && other->value) other->Set(false, notify);
        }
    }
    if (!notify) return;
    // A listener may change onChange or destroy this toggle, so a copy is walked and the reference
    // tested before each call.
    engine::Ref<engine::Component> alive(this);
    const auto listeners = onChange;
    for (const auto& listener : listeners) {
        if (!alive) return;
        listener(value);
    }
}

void Toggle::OnClick() {
    if (!IsActiveAndEnabled()) return;
    // In a group that must keep a choice, clicking the toggle that is on does nothing.
    if (value && group != 0 && !optionCanBeNone) return;
    Set(!value);
}

void Toggle::OnTeardown() { onChange.clear(); }

}  // namespace ui
