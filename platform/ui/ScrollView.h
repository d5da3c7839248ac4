#pragma once
// ScrollView: moves a clipping panel's content by drags, keeps moving with momentum after release,
// springs back inside its content, and can spring to a given position. Moving shifts the panel's
// position and its clip offset against each other, so the visible area stays where it is on screen
// while the content slides. Runs on real time (menus scroll while the game is paused).

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/ui/PointerHandler.h"

namespace ui {

class Panel;

enum class Movement { Horizontal, Vertical, Unrestricted };

class ScrollView : public engine::Component, public PointerHandler {
public:
    Movement movement = Movement::Vertical;
    // How much of the drag speed carries on after release.
    float momentumAmount = 35.0f;
    // How fast the carried movement dies out, per second.
    float dampenStrength = 9.0f;
    // Keep the content covering the visible area (springing back after a drag).
    bool restrictWithinPanel = true;
    std::function<void()> onSpringFinished;

    Panel* GetPanel() const;
    bool IsDragging() const { return dragging; }
    bool IsSpringing() const { return springing; }
    engine::Vec3 Momentum() const { return momentum; }

    // Moves the content by `delta` in the panel's parent space (clip offset follows against it).
    void MoveRelative(engine::Vec3 delta);
    // Springs the panel's local position to `target`; the greater the strength, the faster.
    void SpringTo(engine::Vec3 target, float strength);
    void StopMovement();
    // Springs back inside the content's bounds; false when it is already inside.
    bool RestrictWithinBounds(bool instant);

    // Pointer input, also forwarded by drag surfaces.
    void Press(bool pressed);
    void Drag(engine::Vec2 screenDelta);

    void OnPress(bool pressed) override { Press(pressed); }
    void OnDrag(engine::Vec2 screenDelta) override { Drag(screenDelta); }
    void OnFrame() override;

private:
    // Screen pixels to the panel's parent space, kept to the allowed axes.
    engine::Vec3 ToParentDelta(engine::Vec2 screenDelta) const;
    // Offset, in the parent space, that brings the content back over the visible area.
    engine::Vec3 ConstrainOffset() const;

    bool pressed = false;
    bool dragging = false;
    bool springing = false;
    engine::Vec3 momentum;
    engine::Vec3 springTarget;
    float springStrength = 0.0f;
};

// A touchable object whose drags scroll a scroll view (rows of a list) or move a draggable camera.
class DraggableCamera;

class DragSurface : public engine::Component, public PointerHandler {
public:
    engine::Ref<ScrollView> scrollView;
    engine::Ref<DraggableCamera> camera;

    void OnPress(bool isPressed) override;
    void OnDrag(engine::Vec2 screenDelta) override;
};

// Moves its object (a camera) against drags, within optional bounds on its position.
class DraggableCamera : public engine::Component {
public:
    // World units per screen pixel.
    float unitsPerPixel = 1.0f;
    bool bounded = false;
    engine::Vec2 minimum;
    engine::Vec2 maximum;

    void Drag(engine::Vec2 screenDelta);
};

}  // namespace ui
