#pragma once
// How a sprite catalogue is told what to paint: each sprite's name, pixel size, slice border and
// painter, and the sheets of equal cells addressed by number. The game's own table lives with the
// game's art; the catalogue paints whatever table it is given.

#include <functional>
#include <string>
#include <vector>

#include "platform/render/Image.h"
#include "platform/render/Rect.h"

namespace render {

struct SpriteRecipe {
    std::string name;
    int width = 0;
    int height = 0;
    SliceBorder border;
    std::function<void(Image&)> paint;
};

// A texture of equal cells addressed by number.
struct SheetRecipe {
    std::string name;
    int columns = 0;
    int rows = 0;
    int cellWidth = 0;
    int cellHeight = 0;
    std::function<void(Image& cell, int index)> paint;
};

// Everything one catalogue paints: sprites in table order, then the sheets.
struct SpriteRecipes {
    std::vector<SpriteRecipe> sprites;
    std::vector<SheetRecipe> sheets;
};

}  // namespace render
