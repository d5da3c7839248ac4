#include "platform/ui/GrabPass.h"

#include "platform/engine/Object.h"
#include "platform/ui/Sprite.h"

namespace ui {

void GrabPass::OnCreate() {
    Sprite* sprite = GetObject()->GetComponent<Sprite>();
    // Only a sprite that is drawn with a material of its own takes the blur.
    if (sprite != nullptr && !sprite->Material().empty()) sprite->SetMaterial(kMaterial);
}

void GrabPass::OnFrame() {
    Sprite* sprite = GetObject()->GetComponent<Sprite>();
    if (sprite == nullptr) return;
    sprite->materialFloats["_Distortion"] = Distortion;
    sprite->materialFloats["_BlurRadius"] = BlurRadius;
    sprite->materialColors["_Color"] = color;
}

}  // namespace ui
