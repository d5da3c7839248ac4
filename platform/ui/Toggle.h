#pragma once
// Toggle: an on/off value flipped by a click. Set tells the change listeners by default; with
// notify false it changes the value quietly (screens restoring saved settings). Toggles of the same
// non-zero group act as one choice: turning one on turns the others off.

#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/ui/PointerHandler.h"

namespace ui {

class Toggle : public engine::Component, public PointerHandler {
public:
    std::vector<std::function<void(bool value)>> onChange;
    int group = 0;
    // A grouped toggle that is on stays on when clicked, unless this is set.
    bool optionCanBeNone = false;

    bool Value() const { return value; }
    void Set(bool newValue, bool notify = true);

    void OnClick() override;
    void OnTeardown() override;

private:
    bool value = false;
};

}  // namespace ui
