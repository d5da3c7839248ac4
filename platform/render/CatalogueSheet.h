#pragma once
// A contact sheet of a sprite catalogue: every sprite in table order on a grid, then strips of
// chosen sheet cells. Used for the art review picture in docs/ and for debugging the look on screen.

#include <string>
#include <vector>

namespace render {

class Canvas;
class SpriteCatalogue;

// Cells of one sheet shown in a strip of their own, in this order, each at the sheet's cell size.
struct SheetCells {
    std::string sheet;
    std::vector<int> cells;
};

struct CatalogueSheetLayout {
    int columns = 12;
    int cell = 60;  // pixels per grid cell
    std::vector<SheetCells> sheetCells;
};

// The canvas height the sheet needs at `layout`.
int CatalogueSheetHeight(const SpriteCatalogue& catalogue, const CatalogueSheetLayout& layout = {});
// Draws the sheet from the canvas's top-left corner; the canvas must use `catalogue`.
void DrawCatalogueSheet(Canvas& canvas, const SpriteCatalogue& catalogue, const CatalogueSheetLayout& layout = {});

}  // namespace render
