#include "platform/render/CatalogueSheet.h"

#include <algorithm>

#include "platform/render/Canvas.h"
#include "platform/render/SpriteCatalogue.h"
#include "platform/render/SpriteArt.h"

namespace render {

namespace {
constexpr int kFlagsShown = 31;  // and the no-flag cell
constexpr float kFlagWidth = 48.0f;
constexpr float kFlagHeight = 32.0f;

int SpriteRows(const SpriteCatalogue& catalogue, const CatalogueSheetLayout& layout) {
    int count = static_cast<int>(catalogue.Names().size());
    return (count + layout.columns - 1) / std::max(1, layout.columns);
}
}  // namespace

int CatalogueSheetHeight(const SpriteCatalogue& catalogue, const CatalogueSheetLayout& layout) {
    int flagColumns = std::max(1, static_cast<int>(layout.columns * layout.cell / (kFlagWidth + 6)));
    int flagRows = (kFlagsShown + 1 + flagColumns - 1) / flagColumns;
    return SpriteRows(catalogue, layout) * layout.cell + 12 + flagRows * static_cast<int>(kFlagHeight + 6) + 6;
}

void DrawCatalogueSheet(Canvas& canvas, const SpriteCatalogue& catalogue, const CatalogueSheetLayout& layout) {
    canvas.Clear(engine::Color(0.12f, 0.14f, 0.22f, 1.0f));
    const float cell = static_cast<float>(layout.cell);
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
            width = std::max(width, room * 1.2f);
            height = std::max(height, room * 0.8f);
        }
        float scale = std::min(room / width, room / height);
        Rect target{column * cell + (cell - width * scale) * 0.5f, row * cell + (cell - height * scale) * 0.5f,
                    width * scale, height * scale};
        canvas.DrawSprite(names[index], target, style);
    }
    float top = SpriteRows(catalogue, layout) * cell + 12.0f;
    int flagColumns = std::max(1, static_cast<int>(layout.columns * cell / (kFlagWidth + 6)));
    for (int shown = 0; shown <= kFlagsShown; ++shown) {
        int flag = shown == kFlagsShown ? kNoFlagCell : shown;
        float x = 6.0f + static_cast<float>(shown % flagColumns) * (kFlagWidth + 6);
        float y = top + static_cast<float>(shown / flagColumns) * (kFlagHeight + 6);
        canvas.DrawTextureCell("flag", flag, {x, y, kFlagWidth, kFlagHeight});
    }
}

}  // namespace render
