#pragma once
// Screen pixels to world points through an orthographic camera: the view is 2 * orthographicSize
// world units high, centred on the camera, and as wide as the screen's aspect gives.

#include "platform/math/Math.h"

namespace input {

struct OrthographicView {
    math::Vec2 cameraPosition;
    float orthographicSize = 640.0f;
    float screenWidth = 720.0f;
    float screenHeight = 1280.0f;
};

// Screen origin at the bottom left, y up. A view with no screen area maps every point to the centre.
math::Vec2 ScreenToWorld(math::Vec2 screenPoint, const OrthographicView& view);
math::Vec2 WorldToScreen(math::Vec2 worldPoint, const OrthographicView& view);

}  // namespace input
