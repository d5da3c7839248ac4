#pragma once
// Sprites painted by code at start-up from a table of recipes (SpriteRecipe.h) and packed into
// atlas pages, plus the sheets whose cells are addressed by number. The catalogue lives in memory
// only; a Canvas uploads it into textures.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Rect.h"
#include "platform/render/SpriteRecipe.h"

namespace render {

// Pixels in 32-bit ARGB, row after row.
struct PixelPage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
};

struct SpriteInfo {
    int page = 0;  // atlas page
    int x = 0;     // top-left corner in the page
    int y = 0;
    int width = 0;  // sprite pixels
    int height = 0;
    SliceBorder border;
};

struct SheetInfo {
    int columns = 0;
    int rows = 0;
    int cellWidth = 0;
    int cellHeight = 0;

    int CellCount() const { return columns * rows; }
    // The cell's place in the sheet's texture, row by row from the top left.
    Rect Cell(int index) const {
        return {static_cast<float>((index % columns) * cellWidth), static_cast<float>((index / columns) * cellHeight),
                static_cast<float>(cellWidth), static_cast<float>(cellHeight)};
    }
};

class SpriteCatalogue {
public:
    // Paints every recipe once; a repeated name or a size that fits no page is logged and left out.
    explicit SpriteCatalogue(const SpriteRecipes& recipes);

    const SpriteInfo* Find(std::string_view name) const;
    const SheetInfo* FindSheet(std::string_view name) const;
    // Sprite names in table order.
    const std::vector<std::string>& Names() const { return names; }
    const std::vector<std::string>& SheetNames() const { return sheetNames; }

    int PageCount() const { return static_cast<int>(pages.size()); }
    const PixelPage& Page(int index) const { return pages.at(index); }
    const PixelPage& SheetPixels(std::string_view name) const;

    // The colour of one pixel of a sprite (0xAARRGGBB), for tests and tools; 0 outside it.
    std::uint32_t SpritePixel(std::string_view name, int x, int y) const;

    static constexpr int kPageSize = 2048;

private:
    std::map<std::string, SpriteInfo, std::less<>> sprites;
    std::vector<std::string> names;
    std::vector<PixelPage> pages;
    std::map<std::string, SheetInfo, std::less<>> sheets;
    std::map<std::string, PixelPage, std::less<>> sheetPixels;
    std::vector<std::string> sheetNames;
};

}  // namespace render
