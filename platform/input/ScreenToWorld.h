#pragma once
// Screen pixels to world points through an orthographic camera: the view is 2 * orthographicSize
// world units high, centred on the camera, and as wide as the screen's aspect gives.

#include "platform/engine/Math.h"

namespace input {

struct OrthographicView {
    engine::Vec2 cameraPosition;
    float orthographicSize = 640.0f;
    float screenWidth = 720.0f;
    float screenHeight = 1280.0f;
};

// Screen origin at the bottom left, y up. A view with no screen area maps every point to the centre.
engine::Vec2 ScreenToWorld(engine::Vec2 screenPoint, const OrthographicView& view);
engine::Vec2 WorldToScreen(engine::Vec2 worldPoint, const OrthographicView& view);

}  // namespace input
