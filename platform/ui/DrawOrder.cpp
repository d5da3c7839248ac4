/*
 * Puts the UI's widgets into one draw order and finds what a touch hits by that same order. A
 * depth-first walk of the active objects hands the visitor a DrawKey with the values of the
 * nearest enabled panel and the object's place in the tree. The two queries fill in the widget
 * depth themselves, since they take it from different places. The screen conversions share one
 * view, rebuilt from the engine's current screen size on each call.
 */
#include "platform/ui/DrawOrder.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/input/ScreenToWorld.h"
#include "platform/ui/Collider.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Widget.h"

namespace ui {

// Compares field by field, the first difference deciding. With panels of equal order and depth, a
// widget of depth 9 in panel 0 still lies below one of depth 1 in panel 1, because panelIndex
// comes before widgetDepth.
bool operator<(const DrawKey& a, const DrawKey& b) {
    return std::tie(a.sortingOrder, a.panelDepth, a.panelIndex, a.widgetDepth, a.treeIndex) <
           std::tie(b.sortingOrder, b.panelDepth, b.panelIndex, b.widgetDepth, b.treeIndex);
}

namespace {

struct PanelState {
    const Panel* panel = nullptr;
    int index = -1;
};

// The depth a collider is hit at: its widget's, else the lowest of the widgets below it.
int TouchDepth(const engine::Object& object) {
    if (const Widget* widget = object.GetComponent<Widget>()) return widget->Depth();
    // The first widget sets the value, so depths 5 and 3 give 3 and not the initial 0; with no
    // widget at all the depth is 0.
    bool found = false;
    int lowest = 0;
    for (const Widget* widget : object.GetComponentsInChildren<Widget>()) {
        lowest = found ? std::min(lowest, widget->Depth()) : widget->Depth();
        found = true;
    }
    return lowest;
}

// The panel is passed by value, so one found here covers this subtree and not the siblings; the
// two counters are references and run on across the whole walk.
template <typename Visit>
void Walk(engine::Object& object, PanelState panel, int& treeIndex, int& panelCounter, Visit& visit) {
    // Returning here leaves out the whole subtree, which then takes no index either.
    if (!object.ActiveInHierarchy() || object.IsDestroyed()) return;
    if (const Panel* own = object.GetComponent<Panel>(); own != nullptr && own->IsEnabled()) {
        panel = {own, panelCounter++};
    }
    DrawKey key;
    if (panel.panel != nullptr) {
        key.sortingOrder = panel.panel->EffectiveSortingOrder();
        key.panelDepth = panel.panel->Depth();
    }
    key.panelIndex = panel.index;
    // Taken before the children are walked, so a parent lies below its children when the other
    // fields are equal.
    key.treeIndex = treeIndex++;
    visit(object, key);
    for (int child = 0; child < object.ChildCount(); ++child) {
        Walk(*object.Child(child), panel, treeIndex, panelCounter, visit);
    }
}

template <typename Visit>
void WalkAll(Visit visit) {
    engine::Engine& world = engine::Engine::Current();
    int treeIndex = 0;
    int panelCounter = 0;
    for (int root = 0; root < world.RootCount(); ++root) {
        Walk(*world.Root(root), PanelState{}, treeIndex, panelCounter, visit);
    }
}

bool ShownThroughPanels(const engine::Object& object, engine::Vec2 world) {
    for (const engine::Object* at = &object; at != nullptr; at = at->Parent()) {
        const Panel* panel = at->GetComponent<Panel>();
        if (panel != nullptr && panel->IsEnabled() && !panel->ShowsWorldPoint(world)) return false;
    }
    return true;
}

float AlphaThroughPanels(const engine::Object& object) {
    if (const Widget* widget = object.GetComponent<Widget>()) return widget->FinalAlpha();
    // Without a widget the panels' alphas multiply: 0.5 inside 0.5 gives 0.25.
    float alpha = 1.0f;
    for (const engine::Object* at = &object; at != nullptr; at = at->Parent()) {
        if (const Panel* panel = at->GetComponent<Panel>()) alpha *= panel->Alpha();
    }
    return alpha;
}

}  // namespace

std::vector<Widget*> WidgetsInDrawOrder() {
    std::vector<std::pair<DrawKey, Widget*>> entries;
    WalkAll([&](engine::Object& object, DrawKey key) {
        for (int index = 0; index < object.ComponentCount(); ++index) {
            auto* widget = dynamic_cast<Widget*>(object.ComponentAt(index));
            if (widget == nullptr || !widget->IsEnabled()) continue;
            // The key is the visitor's own copy, so one object can enter several widgets at
            // different depths.
            key.widgetDepth = widget->Depth();
            entries.emplace_back(key, widget);
        }
    });
    // Widgets on one object with equal depth have equal keys; the stable sort keeps them in
    // component order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Widget*> widgets;
    widgets.reserve(entries.size());
    for (const auto& entry : entries) widgets.push_back(entry.second);
    return widgets;
}

Collider* TopColliderAt(engine::Vec2 world) {
    Collider* top = nullptr;
    DrawKey topKey;
    WalkAll([&](engine::Object& object, DrawKey key) {
        Collider* collider = object.GetComponent<Collider>();
        if (collider == nullptr || !collider->IsEnabled() || !collider->ContainsWorldPoint(world)) return;
        // Invisible and clipped-away parts take no touches.
        if (AlphaThroughPanels(object) <= 0.001f || !ShownThroughPanels(object, world)) return;
        key.widgetDepth = TouchDepth(object);
        if (top == nullptr || !(key < topKey)) {
            top = collider;
            topKey = key;
        }
    });
    return top;
}

namespace {
input::OrthographicView UiView() {
    const engine::Engine& world = engine::Engine::Current();
    input::OrthographicView view;
    view.orthographicSize = 1.0f;
    view.screenWidth = static_cast<float>(world.ScreenWidth());
    view.screenHeight = static_cast<float>(world.ScreenHeight());
    return view;
}
}  // namespace

engine::Vec2 ScreenToUiWorld(engine::Vec2 screen) { return input::ScreenToWorld(screen, UiView()); }
engine::Vec2 UiWorldToScreen(engine::Vec2 world) { return input::WorldToScreen(world, UiView()); }

}  // namespace ui
