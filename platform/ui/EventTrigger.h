#pragma once
// EventTrigger: lists of functions run on the press, release, click and drag of an object; the
// play field's touch collider hands its press and release to the game this way.

#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/ui/PointerHandler.h"

namespace ui {

class EventTrigger : public engine::Component, public PointerHandler {
public:
    // Called with true on press and false on release.
    std::vector<std::function<void(bool pressed)>> onPress;
    std::vector<std::function<void()>> onClick;
    std::vector<std::function<void(engine::Vec2 screenDelta)>> onDrag;

    void OnPress(bool pressed) override;
    void OnClick() override;
    void OnDrag(engine::Vec2 screenDelta) override;
};

}  // namespace ui
