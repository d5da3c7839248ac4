#pragma once
// Widget: the base of everything the UI draws (sprites, labels, textures). It holds what a drawing
// walk needs: a size in the widget's local units, a pivot, a colour with alpha, and a depth that
// orders it among the widgets of its panel. The alpha drawn is the widget's own alpha times the
// alpha of every panel above it (FinalAlpha).

#include <array>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace ui {

class Panel;

class Widget : public engine::Component {
public:
    float Width() const { return width; }
    float Height() const { return height; }
    // Sizes below 0 are taken as 0.
    void SetWidth(float value);
    void SetHeight(float value);
    void SetSize(float newWidth, float newHeight);

    // (0, 0) is the bottom left corner, (0.5, 0.5) the centre (the default).
    engine::Vec2 Pivot() const { return pivot; }
    void SetPivot(engine::Vec2 value);

    engine::Color GetColor() const { return color; }
    void SetColor(engine::Color value);
    float Alpha() const { return color.a; }
    void SetAlpha(float value);
    // Own alpha times every panel's alpha up the hierarchy.
    float FinalAlpha() const;

    int Depth() const { return depth; }
    void SetDepth(int value);

    // The nearest panel on this object or above it; nullptr when there is none.
    Panel* FindPanel() const;

    // Corners in the widget's local space: bottom left, top left, top right, bottom right.
    std::array<engine::Vec2, 4> LocalCorners() const;
    std::array<engine::Vec2, 4> WorldCorners() const;
    // Whether a world point lies in the widget's rectangle (rotation and scale of the parents kept).
    bool ContainsWorldPoint(engine::Vec2 world) const;

    // Raised by every change that alters what is drawn; a renderer may clear it.
    bool IsChanged() const { return changed; }
    void MarkChanged() { changed = true; }
    void ClearChanged() { changed = false; }

    // The UI root's anchor broadcast ("UpdateAnchors"); widgets without anchors ignore it.
    virtual void UpdateAnchors() {}

protected:
    virtual void OnSizeChanged() {}

private:
    float width = 100.0f;
    float height = 100.0f;
    engine::Vec2 pivot{0.5f, 0.5f};
    engine::Color color = engine::Color::White();
    int depth = 0;
    bool changed = true;
};

}  // namespace ui
