// The lobby's stage map: its stage cells (cleared, current, locked, not yet available), the glow of
// the current stage, the path between the cells and the ground under the first row.

#include <algorithm>
#include <cmath>

#include "ui/art/ArtFamilies.h"
#include "ui/art/ArtShapes.h"

namespace art {

using namespace render;
using namespace render::shapes;

namespace {

// A soft round glow, strongest at the centre.
void PaintGlow(Image& image, Rgba colour) {
    const float centre = static_cast<float>(image.Width()) / 2.0f;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const float distance = std::hypot(static_cast<float>(x) + 0.5f - centre, static_cast<float>(y) + 0.5f - centre) / centre;
            const float strength = std::clamp(1.0f - distance, 0.0f, 1.0f);
            if (strength > 0.0f) image.Blend(x, y, WithAlpha(colour, std::min(1.0f, strength * 1.4f) * strength), 1.0f);
        }
    }
}

// A closed cell: a dark slate with a small padlock in its top corner, clear of the number.
void PaintLockedCell(Image& image) {
    ShapePainter painter(image);
    const float size = static_cast<float>(image.Width());
    Shape cell = RoundedRect(8, 8, size - 16, size - 16, 22);
    painter.Fill(cell, Paint::Vertical(Hex(0x3A4260), Hex(0x262C44), 8, size - 8));
    painter.Stroke(cell, 2.5f, Paint::Flat(Hex(0x6E7899)));
    const float x = size * 0.74f;
    const float y = size * 0.20f;
    painter.Fill(Circle(x, y + 4, 17), Paint::Flat(Hex(0x1B2030)));
    Shape body = RoundedRect(x - 10, y, 20, 15, 3);
    Shape shackle = Arc(x, y, 6.5f, 3.5f, 180, 360);
    Shape padlock = Subtract(Union(body, shackle), Circle(x, y + 7, 2.2f));
    painter.Fill(padlock, Paint::Vertical(Hex(0xD5DBEC), Hex(0x98A1BC), y - 7, y + 15));
}

// A stage not packed yet: a flat grey cell with a dashed rim, pressed in rather than raised.
void PaintUnavailableCell(Image& image) {
    ShapePainter painter(image);
    const float size = static_cast<float>(image.Width());
    Shape cell = RoundedRect(6, 6, size - 12, size - 12, 24);
    painter.Fill(cell, Paint::Vertical(Hex(0x59607A), Hex(0x474D66), 6, size - 6));
    Shape rim = Subtract(cell, Inset(cell, 3.0f));
    painter.Fill(Intersect(rim, Stripes(12.0f, 6.0f)), Paint::Flat(Hex(0xC3C9DB, 0.9f)));
}

// The ground under the first row: a grassy bank with a few bricks sunk in it.
void PaintGround(Image& image) {
    ShapePainter painter(image);
    const float width = static_cast<float>(image.Width());
    const float height = static_cast<float>(image.Height());
    painter.Fill(RoundedRect(-20, height * 0.30f, width + 40, height, 26), Paint::Vertical(Hex(0x3C2F52), Hex(0x241C36), height * 0.3f, height));
    painter.Fill(RoundedRect(-20, height * 0.26f, width + 40, height * 0.16f, 10), Paint::Vertical(Hex(0x5BD17A), Hex(0x2F9A55), height * 0.26f, height * 0.42f));
    const std::uint32_t tiers[] = {0xFF5A4E, 0xFFC531, 0x3D8BFD, 0x9B6BF2, 0x34C759};
    for (int brick = 0; brick < 5; ++brick) {
        const float left = width * (0.08f + 0.19f * static_cast<float>(brick));
        const float top = height * (0.55f + 0.1f * static_cast<float>(brick % 2));
        painter.Fill(RoundedRect(left, top, width * 0.1f, height * 0.22f, 4), Paint::Flat(Hex(tiers[brick], 0.35f)));
    }
}

}  // namespace

void AddStageMapArt(RecipeTable& add) {
    // Cleared: a deep blue cell, so that the light blue number stands out on it.
    add("qelvo_intitle_stage_bg_1", 112, 112, {40, 40, 40, 40}, [](Image& image) { PaintButton(image, Hex(0x2F4FA8), false); });
    // The current stage: bright gold with a white rim.
    add("qelvo_intitle_stage_bg_2", 112, 112, {40, 40, 40, 40}, [](Image& image) {
        PaintButton(image, Hex(0xFFB020), false);
        ShapePainter(image).Stroke(RoundedRect(2, 2, 108, 102, 26), 3.5f, Paint::Flat(White(0.9f)));
    });
    add("qelvo_intitle_stage_bg_off", 112, 112, {}, PaintUnavailableCell);
    add("qelvo_intitle_stage_lock", 112, 112, {}, PaintLockedCell);
    add("qelvo_intitle_stage_glow", 128, 128, {}, [](Image& image) { PaintGlow(image, Hex(0xFFD86A)); });
    add("qelvo_intitle_line", 24, 24, {10, 10, 10, 10}, [](Image& image) {
        ShapePainter(image).Fill(RoundedRect(2, 2, 20, 20, 10), Paint::Flat(Hex(0xA9B3D6, 0.45f)));
    });
    add("qelvo_intitle_line_on", 24, 24, {10, 10, 10, 10}, [](Image& image) {
        ShapePainter painter(image);
        painter.Fill(RoundedRect(2, 2, 20, 20, 10), Paint::Vertical(Hex(0xFFE27A), Hex(0xFFA91F), 2, 22));
    });
    add("qelvo_intitle_map_ground", 360, 84, {}, PaintGround);
}

}  // namespace art
