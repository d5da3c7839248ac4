/*
 * Scrolls by moving the panel's object and shifting its clip offset the other way, both in
 * MoveRelative. Drags move it at once and build up momentum; OnFrame then runs the spring if there
 * is one, else the momentum, which does not move the content while a touch is held. When the touch
 * ends or the momentum has died out, RestrictWithinBounds asks ConstrainOffset how far the content
 * is off and brings it back. DragSurface passes its touches to a view, and its drags also to a
 * DraggableCamera.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "platform/ui/DrawOrder.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Widget.h"
#include "platform/ui/WrapList.h"

namespace ui {
namespace {
// With OnFrame's blend this closes about a fifth of the remaining way in a frame of 1/60 s: 1 -
// exp(-13/60) = 0.195.
constexpr float kSpringRestrictStrength = 13.0f;
constexpr float kStopDistance = 0.01f;
}  // namespace

Panel* ScrollView::GetPanel() const { return GetObject()->GetComponent<Panel>(); }

void ScrollView::MoveRelative(engine::Vec3 delta) {
    engine::Object& object = Transform();
    object.SetLocalPosition(object.LocalPosition() + delta);
    if (Panel* panel = GetPanel()) {
        // The clip offset is in the panel's own units, the delta in its parent's: at scale 2 a
        // move of 30 shifts the offset by -15. An axis with scale 0 is left out, as it would
        // divide by zero.
        const engine::Vec3 scale = object.LocalScale();
        const engine::Vec2 inPanel{scale.x != 0.0f ? delta.x / scale.x : 0.0f, scale.y != 0.0f ? delta.y / scale.y : 0.0f};
        panel->SetClipOffset(panel->ClipOffset() - inPanel);
    }
}

void ScrollView::SpringTo(engine::Vec3 target, float strength) {
    springTarget = target;
    springStrength = strength;
    springing = true;
    momentum = {};
}

void ScrollView::StopMovement() {
    momentum = {};
    springing = false;
}

engine::Vec3 ScrollView::ToParentDelta(engine::Vec2 screenDelta) const {
    // Two points are converted and subtracted, so the fixed part of each mapping, such as the
    // parent's position, drops out and the movement remains.
    const engine::Vec2 worldFrom = ScreenToUiWorld({0.0f, 0.0f});
    const engine::Vec2 worldTo = ScreenToUiWorld(screenDelta);
    engine::Vec3 delta(worldTo - worldFrom);
    if (const engine::Object* parent = GetObject()->Parent()) {
        delta = parent->InverseTransformPoint(engine::Vec3(worldTo)) - parent->InverseTransformPoint(engine::Vec3(worldFrom));
    }
    delta.z = 0.0f;
    if (movement == Movement::Horizontal) delta.y = 0.0f;
    if (movement == Movement::Vertical) delta.x = 0.0f;
    return delta;
}

void ScrollView::Press(bool isPressed) {
    pressed = isPressed;
    if (isPressed) {
        StopMovement();
        return;
    }
    dragging = false;
    // With momentum left the restriction waits for OnFrame, since a spring started here would
    // clear the momentum. Without any, this also restarts a spring back that the press had
    // stopped.
    if (restrictWithinPanel && momentum == engine::Vec3{}) RestrictWithinBounds(false);
}

void ScrollView::Drag(engine::Vec2 screenDelta) {
    if (!IsActiveAndEnabled()) return;
    dragging = true;
    springing = false;
    const engine::Vec3 delta = ToParentDelta(screenDelta);
    MoveRelative(delta);
    // The speed of the last moves, carried on after release.
    momentum = engine::Lerp(momentum, momentum + delta * (0.01f * momentumAmount), 0.67f);
}

engine::Vec3 ScrollView::ConstrainOffset() const {
    const Panel* panel = GetPanel();
    if (panel == nullptr || panel->GetClipping() == Clipping::None) return {};
    const engine::Object& object = Transform();
    // The content's extent on each axis, in the scroll view's space.
    struct Extent {
        // Low starts above high, so an axis that took no point fails Any and keeps a zero offset.
        float low = std::numeric_limits<float>::max();
        float high = std::numeric_limits<float>::lowest();
        bool Any() const { return low <= high; }
        void Take(float at) {
            low = std::min(low, at);
            high = std::max(high, at);
        }
    };
    Extent across;
    Extent up;
    for (const Widget* widget : object.GetComponentsInChildren<Widget>()) {
        // Widgets on the panel's object itself do not count as content.
        if (widget->GetObject() == &object) continue;
        for (engine::Vec2 corner : widget->WorldCorners()) {
            const engine::Vec2 local = object.InverseTransformPoint(engine::Vec3(corner)).XY();
            across.Take(local.x);
            up.Take(local.y);
        }
    }
    // A recycling list hides its rows outside the view, yet they are still content, each a whole
    // item along the list: without them a fling past the list's end, once every row is hidden,
    // would find nothing to come back over.
    for (const WrapList* list : object.GetComponentsInChildren<WrapList>()) {
        const bool vertical = list->orientation == ListOrientation::Vertical;
        const float half = static_cast<float>(list->itemSize) * 0.5f;
        for (const engine::Object* row : list->Rows()) {
            for (const float side : {-half, half}) {
                const engine::Vec3 edge = row->LocalPosition() + (vertical ? engine::Vec3{0.0f, side, 0.0f} : engine::Vec3{side, 0.0f, 0.0f});
                const engine::Vec2 local = object.InverseTransformPoint(list->Transform().TransformPoint(edge)).XY();
                if (vertical) up.Take(local.y);
                else across.Take(local.x);
            }
        }
    }
    const float left = across.low;
    const float right = across.high;
    const float bottom = up.low;
    const float top = up.high;
    const auto clip = panel->LocalCorners();
    engine::Vec2 offset;
    // Content smaller than the view sits at its top (and left); larger content must cover it.
    if (movement != Movement::Horizontal && up.Any()) {
        // For a view from -100 to 100, content from -300 to 60 is taller but ends short of the
        // top, so it moves up by 40; content from -50 to 400 leaves a gap below and moves down by
        // 50.
        if (top - bottom <= clip[2].y - clip[0].y || top < clip[2].y) offset.y = clip[2].y - top;
        else if (bottom > clip[0].y) offset.y = clip[0].y - bottom;
    }
    if (movement != Movement::Vertical && across.Any()) {
        if (right - left <= clip[2].x - clip[0].x || left > clip[0].x) offset.x = clip[0].x - left;
        else if (right < clip[2].x) offset.x = clip[2].x - right;
    }
    const engine::Vec3 scale = object.LocalScale();
    return {offset.x * scale.x, offset.y * scale.y, 0.0f};
}

bool ScrollView::RestrictWithinBounds(bool instant) {
    const engine::Vec3 offset = ConstrainOffset();
    // Less than 0.01 off counts as inside, so rounding leftovers start no new spring.
    if (offset.SqrLength() < kStopDistance * kStopDistance) return false;
    if (instant) {
        MoveRelative(offset);
        momentum = {};
        springing = false;
    } else {
        SpringTo(Transform().LocalPosition() + offset, kSpringRestrictStrength);
    }
    return true;
}

void ScrollView::OnFrame() {
    const float delta = engine::Time::RealDeltaTime();
    if (springing) {
        const engine::Vec3 current = Transform().LocalPosition();
        // The exponential keeps the pace independent of the frame rate: two frames of 1/120 s
        // leave the same distance as one of 1/60 s.
        const float blend = 1.0f - std::exp(-springStrength * delta);
        engine::Vec3 next = current + (springTarget - current) * blend;
        // Far from the origin a float step can round to no move at all, short of the target.
        if ((springTarget - next).SqrLength() < kStopDistance * kStopDistance || next == current) next = springTarget;
        MoveRelative(next - current);
        if (next == springTarget) {
            // Cleared before the callback, which may call SpringTo again; the callback is copied
            // so that it may replace onSpringFinished while it runs.
            springing = false;
            if (auto finished = onSpringFinished) finished();
        }
        return;
    }
    if (pressed) {
        // Held, the carried speed dies out as when let go, so that it is the speed of the last
        // moves and not the sum of the whole drag.
        momentum *= std::max(0.0f, 1.0f - dampenStrength * delta);
        return;
    }
    if (momentum == engine::Vec3{}) return;
    // Momentum is a distance per frame: at the default amount of 35, a drag of 100 units adds 100
    // * 0.35 * 0.67 = 23.45.
    MoveRelative(momentum);
    // Held at 0 for long frames: at strength 9 a frame of 0.2 s gives 1 - 1.8 = -0.8, which would
    // turn the movement round.
    momentum *= std::max(0.0f, 1.0f - dampenStrength * delta);
    if (momentum.SqrLength() < kStopDistance * kStopDistance) {
        momentum = {};
        if (restrictWithinPanel) RestrictWithinBounds(false);
    }
}

void DragSurface::OnPress(bool isPressed) {
    if (ScrollView* view = scrollView.Get()) view->Press(isPressed);
}

void DragSurface::OnDrag(engine::Vec2 screenDelta) {
    if (ScrollView* view = scrollView.Get()) view->Drag(screenDelta);
    if (DraggableCamera* target = camera.Get()) target->Drag(screenDelta);
}

void DraggableCamera::Drag(engine::Vec2 screenDelta) {
    if (!IsActiveAndEnabled()) return;
    engine::Object& object = Transform();
    // Subtracted, so the camera goes against the finger and the scene seems to follow it: 10
    // pixels to the right at 2 units per pixel lower x by 20.
    engine::Vec3 position = object.LocalPosition() - engine::Vec3(screenDelta * unitsPerPixel);
    if (bounded) {
        position.x = engine::Clamp(position.x, minimum.x, maximum.x);
        position.y = engine::Clamp(position.y, minimum.y, maximum.y);
    }
    object.SetLocalPosition(position);
}

}  // namespace ui
