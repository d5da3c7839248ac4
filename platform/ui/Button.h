#pragma once
// Button: runs its click list when clicked, while the button and its collider are enabled. An entry
// is a function added by code or a named method of a component with fixed arguments (bound by
// templates). With press-scale on, the object shrinks or grows to pressedScale while held.
//
//   button->onClick.push_back(ui::ClickEntry::Call([this] { Close(); }));
//   button->onClick.push_back(ui::ClickEntry::Named(titlePanel, "OnMoveStage", {ui::Argument(3)}));

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Argument.h"
#include "platform/ui/PointerHandler.h"

namespace ui {

struct ClickEntry {
    std::function<void()> call;
    engine::Ref<engine::Component> target;
    std::string method;
    std::vector<Argument> arguments;

    static ClickEntry Call(std::function<void()> function);
    static ClickEntry Named(engine::Component* component, std::string methodName, std::vector<Argument> fixed = {});
    // Runs the entry; false (logged) when a named target is gone or has no such method.
    bool Run() const;
};

// Runs each entry of a copy of `entries`, so that an entry may change the list.
void RunClickList(const std::vector<ClickEntry>& entries);

class Button : public engine::Component, public PointerHandler {
public:
    std::vector<ClickEntry> onClick;

    // The button's own collider on or off (a disabled button takes no touches at all).
    bool IsColliderEnabled() const;
    void SetColliderEnabled(bool enable);

    bool pressScale = false;
    engine::Vec3 pressedScale{1.05f, 1.05f, 1.05f};
    bool IsPressed() const { return pressed; }

    void OnPress(bool isPressed) override;
    void OnClick() override;

private:
    bool pressed = false;
    engine::Vec3 releasedScale = engine::Vec3::One();
};

}  // namespace ui
