// The board's frame and cover, the guide's dots and the effect pieces.

#include <cmath>

#include "ui/art/ArtFamilies.h"
#include "ui/art/ArtShapes.h"

namespace art {

using namespace render;
using namespace render::shapes;

namespace {

// A round glow fading from a bright core to nothing at `radius`.
void PaintGlow(Image& image, float radius) {
    // The glow is centred on (radius, radius), so the image must be square with a side of twice
    // the radius, as 64 with 32 and 16 with 8 are.
    const float centre = radius;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const float dx = static_cast<float>(x) + 0.5f - centre;
            const float dy = static_cast<float>(y) + 0.5f - centre;
            const float falloff = 1.0f - std::sqrt(dx * dx + dy * dy) / radius;
            // Squaring softens the fade: halfway out the falloff of 0.5 blends at 0.25. Beyond the
            // radius the falloff is negative, and without the test its square would light up the
            // corners again.
            if (falloff > 0.0f) image.Blend(x, y, White(), falloff * falloff);
        }
    }
}

}  // namespace

void AddBoardArt(RecipeTable& add) {
    // The rectangle overhangs the 8-pixel image on every side, which keeps its edges out of the
    // picture and the sprite solid to its border.
    add("white", 8, 8, {2, 2, 2, 2}, [](Image& image) { ShapePainter(image).Fill(RoundedRect(-4, -4, 16, 16, 0), Paint::Flat(White())); });
    // Effect pieces, white so that a particle's or an effect's colour tints them.
    add("fx_glow", 64, 64, {}, [](Image& image) { PaintGlow(image, 32.0f); });
    add("fx_spark", 16, 16, {}, [](Image& image) { PaintGlow(image, 8.0f); });
    add("fx_ring", 128, 128, {}, [](Image& image) {
        ShapePainter painter(image);
        painter.Fill(Ring(64, 64, 56, 14), Paint::Flat(White(0.35f)));
        painter.Fill(Ring(64, 64, 56, 6), Paint::Flat(White()));
    });
    add("fx_square", 16, 16, {}, [](Image& image) { ShapePainter(image).Fill(RoundedRect(1, 1, 14, 14, 2), Paint::Flat(White())); });
    add("fx_triangle", 16, 16, {}, [](Image& image) {
        // The right angle is at the bottom right, as in the triangle bricks.
        ShapePainter(image).Fill(Polygon({{1, 15}, {15, 15}, {15, 1}}, 0.5f), Paint::Flat(White()));
    });
    add("guide_dot", 24, 24, {}, [](Image& image) {
        ShapePainter painter(image);
        painter.Fill(Circle(12, 12, 8), Paint::Flat(White(0.25f)));
        painter.Fill(Circle(12, 12, 5.5f), Paint::Flat(White()));
    });
    // The borders take 24 pixels at each end of the long side and leave 48 to stretch, so the
    // rounded corners keep their form. The gradient runs across the wall, where stretching its
    // length does not change it.
    add("wall_side", 24, 96, {0, 24, 0, 24}, [](Image& image) {
        PaintPanel(image, 8, Paint::Horizontal(Hex(0x46527A), Hex(0x262D48), 2, 22), Hex(0x6E7BA6), 1.5f);
    });
    add("wall_top", 96, 24, {24, 0, 24, 0}, [](Image& image) {
        PaintPanel(image, 8, Paint::Vertical(Hex(0x46527A), Hex(0x262D48), 2, 22), Hex(0x6E7BA6), 1.5f);
    });
    // The 24-pixel border holds the whole corner, which is a radius of 20 after an inset of 2.
    add("board_bg", 64, 64, {24, 24, 24, 24}, [](Image& image) {
        PaintPanel(image, 20, Paint::Vertical(Hex(0x1A2036, 0.94f), Hex(0x121626, 0.94f), 0, 64), Hex(0x323B5C), 2);
    });
    add("board_cover", 64, 64, {24, 24, 24, 24}, [](Image& image) {
        // A rim width of 0 makes PaintPanel skip the stroke, so the rim colour has no effect here.
        PaintPanel(image, 20, Paint::Flat(Hex(0x0C0F1A)), Hex(0x0C0F1A), 0);
    });
}

}  // namespace art
