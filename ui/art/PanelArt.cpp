// Raised buttons in every colour, the screens' panels and the gauges.

#include <cstdint>
#include <string>

#include "ui/art/ArtFamilies.h"
#include "ui/art/ArtShapes.h"

namespace art {

using namespace render;
using namespace render::shapes;

// Registers the recipes of the buttons, panels and gauges: each gives a name, a size, the slice
// margins and a lambda that paints the picture. The margins are wider than the corner radius of
// the shape inside, so stretching touches only the straight middle. The lambdas hold copies of
// what they need and share no state, so the order of the recipes is free.
void AddPanelArt(RecipeTable& add) {
    struct Named {
        const char* name;
        std::uint32_t colour;
    };
    // Each colour makes two names, such as button_blue and button_circle_blue. The square one is
    // sliced and keeps a 32 pixel middle to stretch; the round one has no margins, since slicing
    // would spoil the circle.
    for (Named button : {Named{"blue", 0x3D8BFD}, Named{"green", 0x34C759}, Named{"yellow", 0xFFC531},
                         Named{"orange", 0xFF9A2E}, Named{"red", 0xFF5A4E}, Named{"purple", 0x9B6BF2},
                         Named{"grey", 0x9AA4B1}}) {
        Rgba colour = Hex(button.colour);
        add(std::string("button_") + button.name, 96, 96, {32, 32, 32, 32}, [colour](Image& image) { PaintButton(image, colour, false); });
        add(std::string("button_circle_") + button.name, 96, 96, {}, [colour](Image& image) { PaintButton(image, colour, true); });
    }

    add("panel_popup", 128, 128, {48, 48, 48, 48}, [](Image& image) {
        PaintPanel(image, 36, Paint::Vertical(Hex(0xFFFBF3), Hex(0xFFF1DC), 0, 128), Hex(0xE3C79C), 5, 3);
        // The inner line's curve ends at 12 + 27 = 39, inside the 48 pixel margin, so it keeps its
        // shape too.
        ShapePainter(image).Stroke(RoundedRect(12, 12, 104, 104, 27), 1.5f, Paint::Flat(Hex(0xEBD6B5)));
    });
    add("panel_header", 128, 72, {40, 30, 40, 30}, [](Image& image) {
        PaintPanel(image, 26, Paint::Vertical(Hex(0xFFBE55), Hex(0xF08A24), 0, 72), Hex(0xC96A12), 2.5f);
    });
    add("panel_dark", 96, 96, {32, 32, 32, 32}, [](Image& image) {
        PaintPanel(image, 26, Paint::Flat(Hex(0x1B2033, 0.9f)), Hex(0x3A4362), 2);
    });
    add("panel_row", 96, 64, {24, 24, 24, 24}, [](Image& image) {
        PaintPanel(image, 18, Paint::Vertical(White(0.97f), Hex(0xF1F4F9, 0.97f), 0, 64), Hex(0xD9DEE8), 2);
    });
    add("panel_frame", 96, 96, {32, 32, 32, 32}, [](Image& image) {
        ShapePainter(image).Stroke(RoundedRect(2, 2, 92, 92, 26), 4, Paint::Flat(White()));
    });
    add("gauge_bg", 64, 24, {12, 11, 12, 11}, [](Image& image) {
        PaintPanel(image, 11, Paint::Flat(Hex(0x0D1020, 0.72f)), Hex(0x3A4468), 1.5f, 1);
    });
    add("gauge_fill", 64, 24, {12, 11, 12, 11}, [](Image& image) {
        // Radius 9 is half of the 18 pixels between 3 and 21, which gives the fill fully round
        // ends.
        PaintPanel(image, 9, Paint::Vertical(Hex(0xFFE27A), Hex(0xFFA81F), 3, 21), Hex(0xE08A10), 1.2f, 3);
        ShapePainter(image).Fill(RoundedRect(8, 6, 48, 4, 2), Paint::Flat(White(0.45f)));
    });
}

}  // namespace art
