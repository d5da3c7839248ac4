#pragma once
// An orthographic camera: the view is 2 * orthographicSize world units high, centred on the object's
// world position. Camera::Main() is the first active camera tagged "MainCamera", else the first
// active camera.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/input/ScreenToWorld.h"

namespace engine {

class Camera : public Component {
public:
    // 640 puts one world unit on one pixel of the 720x1280 screen.
    float orthographicSize = 640.0f;

    static Camera* Main();

    input::OrthographicView View() const;
    Vec2 ScreenToWorld(Vec2 screenPoint) const;
    Vec2 WorldToScreen(Vec2 worldPoint) const;
};

}  // namespace engine
