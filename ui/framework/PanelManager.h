#pragma once
// PanelManager: the stack of open panels, kept across scene loads; the top has the focus.
// It holds references only (the panels belong to their objects) and forgets a panel that was
// freed with its scene.

#include <vector>

#include "core/Singleton.h"
#include "platform/engine/Ref.h"

class Panel;

class PanelManager : public Singleton<PanelManager> {
public:
    void OnCreate() override;

    // Tells the current top it lost the focus, then pushes `panel`.
    void Push(Panel* panel);
    // Removes the topmost entry of `panel` (nullptr when it has none) and, when that changed the
    // top, tells the new top it has the focus. So a panel closed below another one leaves the
    // stack right.
    Panel* Pop(Panel* panel);
    // The top panel, nullptr when the stack is empty.
    Panel* Peek();
    // ApplyLanguage on every panel of the stack, top first.
    void ApplyLanguage();
    int Count();

private:
    // Drops the entries whose panels were freed.
    void Prune();

    std::vector<engine::Ref<Panel>> panels;  // bottom first
};
