#pragma once
// Texture: a widget showing a picture file (not an atlas sprite), or one cell of a sheet. The cells
// are rectangles in texture coordinates set by the template; selecting a cell shows that rectangle.
// Cell 0 shows nothing, and so does a cell number the sheet does not have (logged): the flag sheet
// uses cell 255 for "no country", so it must have 256 cells.

#include <string>
#include <vector>

#include "platform/ui/Widget.h"

namespace ui {

// In texture coordinates, 0..1 from the bottom left.
struct UvRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 1.0f;
    float height = 1.0f;
};
inline bool operator==(const UvRect& a, const UvRect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

class Texture : public Widget {
public:
    const std::string& TextureName() const { return textureName; }
    void SetTextureName(std::string name);
    // The part of the picture drawn; an empty rectangle draws nothing.
    const UvRect& GetUvRect() const { return uvRect; }
    void SetUvRect(UvRect value);
    bool DrawsNothing() const { return uvRect.width <= 0.0f || uvRect.height <= 0.0f; }

    // The cells of the sheet.
    std::vector<UvRect> sellectTexture;
    int textureNum = 0;
    int selectNum = 0;
    int modeNum = 0;
    float Mempixel = 0.0f;
    int MemPixel = 0;

    int selectTextureNum() const { return selectNum; }
    void selectTextureNum(int value);
    int setTextureNumModeOne() const { return modeNum; }
    void setTextureNumModeOne(int value);
    int setTextureNum() const { return textureNum; }
    void setTextureNum(int value);
    float TexPixel() const { return Mempixel; }
    void TexPixel(float value);

private:
    std::string textureName;
    UvRect uvRect;
};

}  // namespace ui
