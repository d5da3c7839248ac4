/*
 * Works out what a panel takes from the panels above it, namely sorting order and alpha, and which
 * part of the world its clip region shows. The clip box is kept in local space, and points or
 * corners are transformed when asked for.
 */
#include "platform/ui/Panel.h"

#include <limits>

#include "platform/engine/Object.h"

namespace ui {

// Climbs until a panel overrides the sorting; if none does, the topmost panel's own order counts.
int Panel::EffectiveSortingOrder() const {
    if (overrideSorting) return sortingOrder;
    const Panel* above = ParentPanel();
    return above != nullptr ? above->EffectiveSortingOrder() : sortingOrder;
}

float Panel::FinalAlpha() const {
    const Panel* above = ParentPanel();
    return above != nullptr ? alpha * above->FinalAlpha() : alpha;
}

Panel* Panel::ParentPanel() const {
    for (const engine::Object* at = GetObject()->Parent(); at != nullptr; at = at->Parent()) {
        if (Panel* panel = at->GetComponent<Panel>()) return panel;
    }
    return nullptr;
}

std::array<engine::Vec2, 4> Panel::LocalCorners() const {
    if (clipping == Clipping::None) {
        // Not clipping: everything is visible.
        const float far = std::numeric_limits<float>::max() / 4.0f;
        // A quarter of the largest float keeps the box's width, far minus -far, finite.
        return {engine::Vec2{-far, -far}, engine::Vec2{-far, far}, engine::Vec2{far, far}, engine::Vec2{far, -far}};
    }
    const float centerX = clipRegion.centerX + clipOffset.x;
    const float centerY = clipRegion.centerY + clipOffset.y;
    const float halfWidth = clipRegion.width * 0.5f;
    const float halfHeight = clipRegion.height * 0.5f;
    // Runs from bottom left through top left and top right to bottom right; ShowsWorldPoint relies
    // on corners 0 and 2 being the minimum and maximum.
    return {engine::Vec2{centerX - halfWidth, centerY - halfHeight}, engine::Vec2{centerX - halfWidth, centerY + halfHeight},
            engine::Vec2{centerX + halfWidth, centerY + halfHeight}, engine::Vec2{centerX + halfWidth, centerY - halfHeight}};
}

std::array<engine::Vec2, 4> Panel::WorldCorners() const {
    std::array<engine::Vec2, 4> corners = LocalCorners();
    if (clipping == Clipping::None) return corners;
    for (engine::Vec2& corner : corners) corner = GetObject()->TransformPoint(engine::Vec3(corner)).XY();
    return corners;
}

bool Panel::ShowsWorldPoint(engine::Vec2 world) const {
    if (clipping == Clipping::None) return true;
    // Tested in local space, where the region is an upright box even if the panel is rotated;
    // points on the edge count as shown.
    const engine::Vec2 local = GetObject()->InverseTransformPoint(engine::Vec3(world)).XY();
    const std::array<engine::Vec2, 4> corners = LocalCorners();
    return local.x >= corners[0].x && local.x <= corners[2].x && local.y >= corners[0].y && local.y <= corners[2].y;
}

}  // namespace ui
