/*
 * Stores the size, pivot, colour and depth of a drawn element and answers geometry and alpha
 * queries from them. The setters ignore a value equal to the current one, so the changed flag is
 * raised only by real changes. The corner and hit tests share LocalCorners, which keeps the tested
 * rectangle the same as the reported one.
 */
#include "platform/ui/Widget.h"

#include <algorithm>

#include "platform/engine/Object.h"
#include "platform/ui/Panel.h"

namespace ui {

void Widget::SetWidth(float value) { SetSize(value, height); }
void Widget::SetHeight(float value) { SetSize(width, value); }

void Widget::SetSize(float newWidth, float newHeight) {
    // Clamped before the comparison, so a negative width on a widget already 0 wide counts as no
    // change.
    newWidth = std::max(0.0f, newWidth);
    newHeight = std::max(0.0f, newHeight);
    if (newWidth == width && newHeight == height) return;
    width = newWidth;
    height = newHeight;
    MarkChanged();
    // Runs last, so an override reads the new size.
    OnSizeChanged();
}

void Widget::SetPivot(engine::Vec2 value) {
    if (value == pivot) return;
    pivot = value;
    MarkChanged();
}

void Widget::SetColor(engine::Color value) {
    if (value == color) return;
    color = value;
    MarkChanged();
}

// Goes through SetColor to share its equality check; only the alpha is clamped, to 0..1.
void Widget::SetAlpha(float value) {
    engine::Color next = color;
    next.a = engine::Clamp01(value);
    SetColor(next);
}

// The walk starts at the widget's own object: alpha 0.5 under panels of 0.5 and 0.8 gives 0.2.
float Widget::FinalAlpha() const {
    float alpha = color.a;
    for (const engine::Object* at = GetObject(); at != nullptr; at = at->Parent()) {
        if (const Panel* panel = at->GetComponent<Panel>()) alpha *= panel->Alpha();
    }
    return alpha;
}

void Widget::SetDepth(int value) {
    if (value == depth) return;
    depth = value;
    MarkChanged();
}

Panel* Widget::FindPanel() const {
    for (const engine::Object* at = GetObject(); at != nullptr; at = at->Parent()) {
        if (Panel* panel = at->GetComponent<Panel>()) return panel;
    }
    return nullptr;
}

// A 100 x 40 widget with a centred pivot spans -50..50 by -20..20.
std::array<engine::Vec2, 4> Widget::LocalCorners() const {
    const float left = -pivot.x * width;
    const float bottom = -pivot.y * height;
    const float right = left + width;
    const float top = bottom + height;
    return {engine::Vec2{left, bottom}, engine::Vec2{left, top}, engine::Vec2{right, top}, engine::Vec2{right, bottom}};
}

std::array<engine::Vec2, 4> Widget::WorldCorners() const {
    std::array<engine::Vec2, 4> corners = LocalCorners();
    for (engine::Vec2& corner : corners) corner = GetObject()->TransformPoint(engine::Vec3(corner)).XY();
    return corners;
}

// The point is brought into local space, where the rectangle is axis-aligned and two opposite
// corners suffice. Points on the edges count as inside.
bool Widget::ContainsWorldPoint(engine::Vec2 world) const {
    const engine::Vec2 local = GetObject()->InverseTransformPoint(engine::Vec3(world)).XY();
    const std::array<engine::Vec2, 4> corners = LocalCorners();
    return local.x >= corners[0].x && local.x <= corners[2].x && local.y >= corners[0].y && local.y <= corners[2].y;
}

}  // namespace ui
