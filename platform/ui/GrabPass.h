#pragma once
// GrabPass: gives the sprite on its object the blur material that shows a softened copy of what is
// drawn behind it (the backdrop of popups), and hands it its distortion, blur radius and tint every
// frame. The blur reaches BlurRadius x Distortion design pixels; a colour below white darkens it.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace ui {

class GrabPass : public engine::Component {
public:
    static constexpr const char* kMaterial = "GrabPassBlur";

    float Distortion = 1.25f;
    float BlurRadius = 8.0f;
    engine::Color color = engine::Color::White();

    void OnCreate() override;
    void OnFrame() override;
};

}  // namespace ui
