/*
 * Lays out and paints a contact sheet: a grid with every catalogue sprite scaled to fit its cell,
 * then strips of chosen sheet cells at their own size. The height calculation and the drawing
 * share SpriteRows, StripOf and StripHeight, so a canvas made with the computed height matches
 * where the strips land. The drawing keeps a running top edge that starts under the grid and moves
 * down by the height of each strip drawn.
 */
#include "platform/render/CatalogueSheet.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/render/Canvas.h"
#include "platform/render/SpriteCatalogue.h"

namespace render {

namespace {
constexpr int kGap = 6;         // pixels between strip cells and around the strips
constexpr int kStripTop = 12;  // pixels between the grid (or the strip above) and a strip

// Rounds up so that a part-filled last row counts: 25 names in 12 columns give (25 + 11) / 12 = 3
// rows, and no names give 0.
int SpriteRows(const SpriteCatalogue& catalogue, const CatalogueSheetLayout& layout) {
    int count = static_cast<int>(catalogue.Names().size());
    return (count + layout.columns - 1) / std::max(1, layout.columns);
}

// How one strip's cells lie: as many to a row as fit the grid's width.
struct Strip {
    float cellWidth = 0.0f;
    float cellHeight = 0.0f;
    int columns = 1;
    int rows = 0;
};

// An unknown sheet or an empty cell list gives a strip with 0 rows, which the callers take as
// nothing to show.
Strip StripOf(const SpriteCatalogue& catalogue, const CatalogueSheetLayout& layout, const SheetCells& shown) {
    const SheetInfo* sheet = catalogue.FindSheet(shown.sheet);
    if (sheet == nullptr || shown.cells.empty()) return {};
    Strip strip{static_cast<float>(sheet->cellWidth), static_cast<float>(sheet->cellHeight)};
    // Each cell takes its width plus one gap: a 12 x 60 grid is 720 pixels wide, so 64-pixel cells
    // give 720 / 70 = 10 columns. The minimum of 1 covers cells wider than the grid and keeps the
    // division below valid.
    strip.columns = std::max(1, static_cast<int>(layout.columns * layout.cell / (strip.cellWidth + kGap)));
    strip.rows = (static_cast<int>(shown.cells.size()) + strip.columns - 1) / strip.columns;
    return strip;
}

// Height of a strip with the space above it; 0 for a strip with nothing to show.
int StripHeight(const Strip& strip) {
    // Every row brings one gap with it: two rows of 64-pixel cells take 12 + 2 * 70 = 152 pixels.
    return strip.rows == 0 ? 0 : kStripTop + strip.rows * static_cast<int>(strip.cellHeight + kGap);
}
}  // namespace

int CatalogueSheetHeight(const SpriteCatalogue& catalogue, const CatalogueSheetLayout& layout) {
    int height = SpriteRows(catalogue, layout) * layout.cell;
    for (const SheetCells& shown : layout.sheetCells) height += StripHeight(StripOf(catalogue, layout, shown));
    return height + kGap;
}

void DrawCatalogueSheet(Canvas& canvas, const SpriteCatalogue& catalogue, const CatalogueSheetLayout& layout) {
    canvas.Clear(engine::Color(0.12f, 0.14f, 0.22f, 1.0f));
    const float cell = static_cast<float>(layout.cell);
    // Leaves 3 pixels free on each side of a sprite that fills its cell.
    const float room = cell - 6.0f;
    const auto& names = catalogue.Names();
    for (std::size_t index = 0; index < names.size(); ++index) {
        const SpriteInfo* info = catalogue.Find(names[index]);
        float column = static_cast<float>(index % layout.columns);
        float row = static_cast<float>(index / layout.columns);
        float width = static_cast<float>(info->width);
        float height = static_cast<float>(info->height);
        SpriteStyle style;
        // Sliced sprites show off their slicing as a wide box; the rest keep their proportions.
        if (!info->border.IsEmpty()) {
            style.mode = SpriteMode::Sliced;
            // With 60-pixel cells the room is 54, so the box is at least 64.8 x 43.2, and the
            // scale below brings that to 54 x 36.
            width = std::max(width, room * 1.2f);
            height = std::max(height, room * 0.8f);
        }
        // The smaller ratio fits both sides without distortion. It also enlarges: a 27 x 18 sprite
        // in a room of 54 is drawn at 54 x 36.
        float scale = std::min(room / width, room / height);
        Rect target{column * cell + (cell - width * scale) * 0.5f, row * cell + (cell - height * scale) * 0.5f,
                    width * scale, height * scale};
        canvas.DrawSprite(names[index], target, style);
    }
    float top = static_cast<float>(SpriteRows(catalogue, layout) * layout.cell);
    for (const SheetCells& shown : layout.sheetCells) {
        // Asked here as well because StripOf answers alike for a missing sheet and an empty list,
        // and only the missing sheet deserves a log line.
        if (catalogue.FindSheet(shown.sheet) == nullptr) {
            logging::Error("Render.Sheet > no sheet {0} to show", shown.sheet);
            continue;
        }
        const Strip strip = StripOf(catalogue, layout, shown);
        if (strip.rows == 0) continue;
        const float stripTop = top + kStripTop;
        for (std::size_t place = 0; place < shown.cells.size(); ++place) {
            const int column = static_cast<int>(place) % strip.columns;
            const int row = static_cast<int>(place) / strip.columns;
            float x = kGap + static_cast<float>(column) * (strip.cellWidth + kGap);
            float y = stripTop + static_cast<float>(row) * (strip.cellHeight + kGap);
            canvas.DrawTextureCell(shown.sheet, shown.cells[place], {x, y, strip.cellWidth, strip.cellHeight});
        }
        // Skipped strips leave the top where it was, just as they add 0 in CatalogueSheetHeight.
        top += static_cast<float>(StripHeight(strip));
    }
}

}  // namespace render
