/*
 * Picks the camera to use and converts points between screen and world. View gathers position,
 * size and screen dimensions anew on each call, and both conversions pass it on to the input
 * functions, so the result follows the values current at that moment.
 */
#include "platform/engine/Camera.h"

#include "platform/engine/Engine.h"

namespace engine {

Camera* Camera::Main() {
    Camera* firstActive = nullptr;
    for (Component* component : Engine::Current().AllComponents()) {
        auto* camera = dynamic_cast<Camera*>(component);
        if (camera == nullptr || !camera->IsActiveAndEnabled()) continue;
        if (camera->GetObject()->tag == "MainCamera") return camera;
        if (firstActive == nullptr) firstActive = camera;
    }
    // Null when no camera is active and enabled, so callers must check.
    return firstActive;
}

input::OrthographicView Camera::View() const {
    const Engine& world = Engine::Current();
    input::OrthographicView view;
    view.cameraPosition = GetObject()->WorldPosition().XY();
    view.orthographicSize = orthographicSize;
    view.screenWidth = static_cast<float>(world.ScreenWidth());
    view.screenHeight = static_cast<float>(world.ScreenHeight());
    return view;
}

Vec2 Camera::ScreenToWorld(Vec2 screenPoint) const { return input::ScreenToWorld(screenPoint, View()); }
Vec2 Camera::WorldToScreen(Vec2 worldPoint) const { return input::WorldToScreen(worldPoint, View()); }

}  // namespace engine
