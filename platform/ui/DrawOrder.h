#pragma once
// The order in which the UI is drawn, bottom first, and hit-testing from its top down.
// Order: the panel's sorting order, then the panel's depth, then the widget's depth, then the
// order of the object tree (later on top). Only objects active in the hierarchy take part.

#include <vector>

#include "platform/engine/Math.h"

namespace engine {
class Object;
}

namespace ui {

class Collider;
class Panel;
class Widget;

struct DrawKey {
    int sortingOrder = 0;
    int panelDepth = 0;
    int panelIndex = -1;  // tree order of the panel, so that equal panels do not interleave
    int widgetDepth = 0;
    int treeIndex = 0;
};
bool operator<(const DrawKey& a, const DrawKey& b);

// Every enabled widget of the current engine's active objects, bottom first.
std::vector<Widget*> WidgetsInDrawOrder();

// The topmost collider that takes touches at the world point: enabled, inside every clipping panel
// above it, and not fully transparent. Whatever it belongs to blocks everything below, even when
// nothing handles the touch. nullptr when nothing is there.
Collider* TopColliderAt(engine::Vec2 world);

// World point of a screen pixel (origin bottom left) for the UI camera: 2 world units high, centred.
engine::Vec2 ScreenToUiWorld(engine::Vec2 screen);
engine::Vec2 UiWorldToScreen(engine::Vec2 world);

}  // namespace ui
