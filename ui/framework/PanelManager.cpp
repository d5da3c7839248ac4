/*
 * Keeps the open panels in order and hands the focus over as the top changes. Entries can go empty
 * when a scene is freed, so the methods that read the stack prune it first.
 */
#include "ui/framework/PanelManager.h"

#include <algorithm>

#include "platform/engine/Object.h"
#include "ui/framework/Panel.h"

void PanelManager::OnCreate() { engine::KeepAcrossScenes(GetObject()); }

void PanelManager::Push(Panel* panel) {
    if (panel == nullptr) return;
    Prune();
    if (!panels.empty()) panels.back()->OnSetFocus(false);
    panels.emplace_back(panel);
}

Panel* PanelManager::Pop(Panel* panel) {
    Prune();
    // The closing panel's own topmost entry: a panel closed below the top leaves the top in place.
    auto entry = std::find_if(panels.rbegin(), panels.rend(), [panel](const auto& held) { return held == panel; });
    if (entry == panels.rend()) return nullptr;
    const bool wasTop = entry == panels.rbegin();
    // base() points one past the reverse iterator's element, hence the extra step: for the top of
    // three entries it gives index 2.
    panels.erase(std::next(entry).base());
    // A panel can have a second entry just below; the focus then stays with it and no call is due.
    if (wasTop && !panels.empty() && panels.back() != panel) panels.back()->OnSetFocus(true);
    return panel;
}

Panel* PanelManager::Peek() {
    Prune();
    return panels.empty() ? nullptr : panels.back().Get();
}

void PanelManager::ApplyLanguage() {
    Prune();
    // Works on a copy, since ApplyLanguage is overridable and may change the stack during the
    // loop.
    const std::vector<engine::Ref<Panel>> held = panels;
    for (auto entry = held.rbegin(); entry != held.rend(); ++entry) {
        if (*entry) (*entry)->ApplyLanguage();
    }
}

int PanelManager::Count() {
    Prune();
    return static_cast<int>(panels.size());
}

void PanelManager::Prune() {
    std::erase_if(panels, [](const engine::Ref<Panel>& held) { return !held; });
}
