// The result screen's pictures: the light behind a clear or a loss, and the ribbons its title
// stands on.

#include "ui/art/ArtFamilies.h"
#include "ui/art/ArtShapes.h"

namespace art {

using namespace render;
using namespace render::shapes;

namespace {

// A ribbon with folded ends: the band over two darker tails.
void PaintRibbon(Image& image, Rgba top, Rgba bottom, Rgba tail) {
    ShapePainter painter(image);
    // The tails are painted first and reach in to x = 70, under the band that starts at 30, so no
    // gap shows at the fold. The point at (24, 79) cuts the notch halfway between 40 and 118, and
    // the right tail mirrors all this in the width of 280.
    painter.Fill(Polygon({{0, 40}, {70, 40}, {70, 118}, {0, 118}, {24, 79}}, 2), Paint::Flat(tail));
    painter.Fill(Polygon({{280, 40}, {210, 40}, {210, 118}, {280, 118}, {256, 79}}, 2), Paint::Flat(tail));
    painter.Fill(RoundedRect(30, 16, 220, 86, 10), Paint::Vertical(top, bottom, 16, 102));
    painter.Fill(RoundedRect(40, 22, 200, 10, 5), Paint::Flat(White(0.35f)));
}

}  // namespace

void AddResultArt(RecipeTable& add) {
    add("result_gra_clear", 90, 160, {}, [](Image& image) {
        ShapePainter painter(image);
        // The colour fades to nothing at row 120, so the light has no hard lower edge on the 160
        // pixel picture.
        painter.Fill(RoundedRect(0, 0, 90, 160, 0), Paint::Vertical(Hex(0xFFD66B, 0.55f), Hex(0xFF8A3D, 0.0f), 0, 120));
        for (int ray = 0; ray < 9; ++ray) {
            // Nine rays run from -160 to -20 degrees, with the fifth at -90, straight up. They are
            // longer than the picture, whose edges cut them off.
            const float at = -160.0f + ray * 17.5f;
            painter.Fill(Polygon({{45, 40}, OnCircle(45, 40, 160, at - 4.0f), OnCircle(45, 40, 160, at + 4.0f)}, 0),
                         Paint::Flat(Hex(0xFFF3C4, 0.18f)));
        }
    });
    add("result_gra_fail", 90, 160, {}, [](Image& image) {
        ShapePainter painter(image);
        painter.Fill(RoundedRect(0, 0, 90, 160, 0), Paint::Vertical(Hex(0x7C8DB5, 0.5f), Hex(0x2A3350, 0.0f), 0, 120));
    });
    add("result_ribbon_clear", 280, 128, {}, [](Image& image) {
        PaintRibbon(image, Hex(0xFF7A59), Hex(0xE0413A), Hex(0xA82C2A));
    });
    add("result_ribbon_fail", 280, 128, {}, [](Image& image) {
        PaintRibbon(image, Hex(0x8C9BB8), Hex(0x5E6B8A), Hex(0x414B66));
    });
}

}  // namespace art
