#include "ui/ranking/FlagTexture.h"

#include "platform/engine/Object.h"
#include "platform/ui/Texture.h"

namespace flag_texture {

namespace {

constexpr int kSheetSide = 16;  // cells a row and rows

}  // namespace

int Shown(int flag) { return (flag >= kFirstFlag && flag <= kLastFlag) ? flag : kNoFlag; }

ui::Texture* Add(engine::Object* object, float width, float height) {
    auto* texture = object->AddComponent<ui::Texture>();
    texture->SetTextureName("flag");
    texture->SetSize(width, height);
    constexpr float side = 1.0f / kSheetSide;
    // Cells count from the top left; texture coordinates from the bottom left.
    for (int cell = 0; cell < kSheetSide * kSheetSide; ++cell) {
        const int column = cell % kSheetSide;
        const int rowFromTop = cell / kSheetSide;
        texture->sellectTexture.push_back({column * side, (kSheetSide - 1 - rowFromTop) * side, side, side});
    }
    texture->SetUvRect({0.0f, 0.0f, 0.0f, 0.0f});
    return texture;
}

void Show(ui::Texture& texture, int flag) { texture.selectTextureNum(Shown(flag)); }

}  // namespace flag_texture
