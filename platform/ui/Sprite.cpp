/*
 * Stores how the picture is to be drawn and calls MarkChanged when a value differs from the one
 * held; SetBorder calls it without comparing.
 */
#include "platform/ui/Sprite.h"

#include <utility>

namespace ui {

void Sprite::SetSpriteName(std::string_view name) {
    if (name == spriteName) return;
    spriteName.assign(name);
    MarkChanged();
}

void Sprite::SetType(SpriteType value) {
    if (value == type) return;
    type = value;
    MarkChanged();
}

void Sprite::SetBorder(SliceBorder value) {
    border = value;
    MarkChanged();
}

void Sprite::SetFillAmount(float value) {
    // Clamped before the comparison, so going from 1 to 1.5 changes nothing.
    value = engine::Clamp01(value);
    if (value == fillAmount) return;
    fillAmount = value;
    MarkChanged();
}

void Sprite::SetMaterial(std::string name) {
    if (name == material) return;
    material = std::move(name);
    MarkChanged();
}

}  // namespace ui
