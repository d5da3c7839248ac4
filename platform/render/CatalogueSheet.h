#pragma once
// A contact sheet of the sprite catalogue: every sprite in table order on a grid, then a strip of
// flags. Used for the art review picture in docs/ and for debugging the look on screen.

namespace render {

class Canvas;
class SpriteCatalogue;

struct CatalogueSheetLayout {
    int columns = 12;
    int cell = 60;  // pixels per grid cell
};

// The canvas height the sheet needs at `layout`.
int CatalogueSheetHeight(const SpriteCatalogue& catalogue, const CatalogueSheetLayout& layout = {});
// Draws the sheet from the canvas's top-left corner; the canvas must use `catalogue`.
void DrawCatalogueSheet(Canvas& canvas, const SpriteCatalogue& catalogue, const CatalogueSheetLayout& layout = {});

}  // namespace render
