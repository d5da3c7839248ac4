#pragma once
// Sprite: a picture from the sprite atlas, found by name when drawn, stretched to the widget's
// size whole or nine-sliced (the border stays unscaled), tinted by the colour and alpha.
//
//   auto* sprite = object->AddComponent<ui::Sprite>();
//   sprite->SetSpriteName("qelvo_intitle_stage_bg_2");
//   sprite->SetSize(120, 120);

#include <map>
#include <string>
#include <string_view>

#include "platform/ui/Widget.h"

namespace ui {

enum class SpriteType {
    Simple,  // the whole picture stretched to the size
    Sliced,  // nine slices: corners kept, edges and centre stretched
};

// Widths of the unscaled border of a sliced sprite, in pixels of the picture.
struct SliceBorder {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
};

class Sprite : public Widget {
public:
    const std::string& SpriteName() const { return spriteName; }
    // Compared before it is copied: game code sets names every frame, mostly to the one shown.
    void SetSpriteName(std::string_view name);

    SpriteType Type() const { return type; }
    void SetType(SpriteType value);
    const SliceBorder& Border() const { return border; }
    void SetBorder(SliceBorder value);

    // Part of the picture shown, 0..1 from the left (bars that fill up).
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float value);

    // Empty: the renderer's default material. Named parameters are handed to the material's shader.
    const std::string& Material() const { return material; }
    void SetMaterial(std::string name);
    std::map<std::string, float> materialFloats;
    std::map<std::string, engine::Color> materialColors;

private:
    std::string spriteName;
    SpriteType type = SpriteType::Simple;
    SliceBorder border;
    float fillAmount = 1.0f;
    std::string material;
};

}  // namespace ui
