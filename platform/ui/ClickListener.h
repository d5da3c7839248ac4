#pragma once
// ClickListener: code's own press and click handlers on an object, with a parameter handed back
// (the stage map's cells carry their stage number).
//
//   auto* listener = ui::ClickListener::Get(cell);
//   listener->parameter = 42;
//   listener->onClick = [](engine::Object* cell, const ui::Argument& stage) { ... };

#include <functional>

#include "platform/engine/Component.h"
#include "platform/ui/Argument.h"
#include "platform/ui/PointerHandler.h"

namespace ui {

class ClickListener : public engine::Component, public PointerHandler {
public:
    // The listener on `object`, added when it has none.
    static ClickListener* Get(engine::Object* object);

    Argument parameter;
    std::function<void(engine::Object* sender, const Argument& parameter)> onClick;
    std::function<void(engine::Object* sender, bool pressed)> onPress;
    std::function<void(engine::Object* sender, engine::Vec2 screenDelta)> onDrag;
    // Clears the handlers and the parameter.
    void Clear();

    void OnPress(bool pressed) override;
    void OnClick() override;
    void OnDrag(engine::Vec2 screenDelta) override;
};

}  // namespace ui
