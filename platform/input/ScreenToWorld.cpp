/*
 * Converts points between pixels and world units by their offset from the screen centre, where the
 * camera position lies. Both axes use the scale taken from the height: by default 2 * 640 / 1280
 * is 1 unit a pixel, so pixel (460, 640) lies 100 units right of the camera.
 */
#include "platform/input/ScreenToWorld.h"

namespace input {

math::Vec2 ScreenToWorld(math::Vec2 screenPoint, const OrthographicView& view) {
    if (view.screenWidth <= 0.0f || view.screenHeight <= 0.0f) return view.cameraPosition;
    const float unitsPerPixel = 2.0f * view.orthographicSize / view.screenHeight;
    return {view.cameraPosition.x + (screenPoint.x - view.screenWidth * 0.5f) * unitsPerPixel,
            view.cameraPosition.y + (screenPoint.y - view.screenHeight * 0.5f) * unitsPerPixel};
}

math::Vec2 WorldToScreen(math::Vec2 worldPoint, const OrthographicView& view) {
    // The orthographic size is a divisor here, so it is guarded in place of the width.
    if (view.orthographicSize <= 0.0f || view.screenHeight <= 0.0f) return {};
    const float pixelsPerUnit = view.screenHeight / (2.0f * view.orthographicSize);
    return {(worldPoint.x - view.cameraPosition.x) * pixelsPerUnit + view.screenWidth * 0.5f,
            (worldPoint.y - view.cameraPosition.y) * pixelsPerUnit + view.screenHeight * 0.5f};
}

}  // namespace input
