#pragma once
// Panel: groups the widgets below it for drawing. Panels are drawn by sorting order (their own
// when they override it, else the one of the panel above them), then by depth; a panel's widgets
// by their depth. Its alpha is multiplied into every widget below it. A clipping panel shows, and
// lets touches reach, only what lies inside its clip region (centre and size in the panel's local
// space, moved by the clip offset, which scroll views shift against the panel's position).

#include <array>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace ui {

enum class Clipping { None, SoftClip };

struct ClipRegion {
    float centerX = 0.0f;
    float centerY = 0.0f;
    float width = 720.0f;
    float height = 1280.0f;
};

class Panel : public engine::Component {
public:
    int Depth() const { return depth; }
    void SetDepth(int value) { depth = value; }
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int value) { sortingOrder = value; }
    bool OverridesSorting() const { return overrideSorting; }
    void SetOverrideSorting(bool value) { overrideSorting = value; }
    // The sorting order the panel is drawn with.
    int EffectiveSortingOrder() const;

    float Alpha() const { return alpha; }
    void SetAlpha(float value) { alpha = engine::Clamp01(value); }
    // Own alpha times the alpha of every panel above.
    float FinalAlpha() const;

    Clipping GetClipping() const { return clipping; }
    void SetClipping(Clipping value) { clipping = value; }
    const ClipRegion& GetClipRegion() const { return clipRegion; }
    void SetClipRegion(ClipRegion value) { clipRegion = value; }
    engine::Vec2 ClipOffset() const { return clipOffset; }
    void SetClipOffset(engine::Vec2 value) { clipOffset = value; }
    engine::Vec2 ClipSoftness() const { return clipSoftness; }
    void SetClipSoftness(engine::Vec2 value) { clipSoftness = value; }

    // Corners of the visible area in the panel's local space (bottom left, top left, top right,
    // bottom right): the clip region moved by the offset, or the whole screen when not clipping.
    std::array<engine::Vec2, 4> LocalCorners() const;
    std::array<engine::Vec2, 4> WorldCorners() const;
    // False only when the panel clips and the point is outside its region.
    bool ShowsWorldPoint(engine::Vec2 world) const;

    // The panel above this one (nullptr at the top).
    Panel* ParentPanel() const;

private:
    int depth = 0;
    int sortingOrder = 0;
    bool overrideSorting = false;
    float alpha = 1.0f;
    Clipping clipping = Clipping::None;
    ClipRegion clipRegion;
    engine::Vec2 clipOffset;
    engine::Vec2 clipSoftness;
};

}  // namespace ui
