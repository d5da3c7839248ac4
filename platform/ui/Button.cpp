/*
 * Runs click lists and handles press and click for a button. An entry holds either a function or a
 * method name with a component and arguments, and Run decides which applies. Button keeps the
 * pressed state and the scale to restore, and passes a click on to its list.
 */
#include "platform/ui/Button.h"

#include <utility>

#include "platform/engine/Object.h"
#include "platform/log/Log.h"
#include "platform/ui/Collider.h"

namespace ui {

ClickEntry ClickEntry::Call(std::function<void()> function) {
    ClickEntry entry;
    entry.call = std::move(function);
    return entry;
}

ClickEntry ClickEntry::Named(engine::Component* component, std::string methodName, std::vector<Argument> fixed) {
    ClickEntry entry;
    entry.target = component;
    entry.method = std::move(methodName);
    entry.arguments = std::move(fixed);
    return entry;
}

bool ClickEntry::Run() const {
    // A set function wins; target and method are then ignored.
    if (call) {
        call();
        return true;
    }
    engine::Component* component = target.Get();
    if (component == nullptr) {
        logging::Warning("click entry '{0}': its target is gone", method);
        return false;
    }
    // The target is stored as a plain component, so whether it offers named methods is found out
    // only here.
    auto* methods = dynamic_cast<NamedMethods*>(component);
    if (methods == nullptr || !methods->CallNamed(method, arguments)) {
        logging::Warning("click entry '{0}': no such method on {1}", method, component->GetObject()->Path());
        return false;
    }
    return true;
}

void RunClickList(const std::vector<ClickEntry>& entries) {
    const std::vector<ClickEntry> copy = entries;
    for (const ClickEntry& entry : copy) entry.Run();
}

bool Button::IsColliderEnabled() const {
    const Collider* collider = GetObject()->GetComponent<Collider>();
    return collider != nullptr && collider->IsEnabled();
}

void Button::SetColliderEnabled(bool enable) {
    if (Collider* collider = GetObject()->GetComponent<Collider>()) collider->SetEnabled(enable);
}

void Button::OnPress(bool isPressed) {
    // A repeated press must not get through: it would store the already pressed scale as
    // `releasedScale`.
    if (isPressed == pressed) return;
    pressed = isPressed;
    if (!pressScale) return;
    engine::Object& object = Transform();
    if (isPressed) {
        // Read at each press, so a scale set between presses is the one restored.
        releasedScale = object.LocalScale();
        object.SetLocalScale(Scale(releasedScale, pressedScale));
    } else {
        object.SetLocalScale(releasedScale);
    }
}

void Button::OnClick() {
    if (!IsActiveAndEnabled() || !IsColliderEnabled()) return;
    RunClickList(onClick);
}

}  // namespace ui
