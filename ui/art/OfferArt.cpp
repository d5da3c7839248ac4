// The continue offer's pictures: the lost board above its title, the red ribbon of the title, the
// faces of its two video buttons and the stopwatch badge of the countdown.

#include <cstdint>

#include "ui/art/ArtFamilies.h"
#include "ui/art/ArtShapes.h"

namespace art {

using namespace render;
using namespace render::shapes;

namespace {

constexpr std::uint32_t kBrickColours[] = {0x3D8BFD, 0x34C759, 0xFFC531, 0xFF9A2E, 0xFF5A4E, 0x9B6BF2};

// A brick as the board draws it: a rounded block with a lighter top band.
void PaintBrick(ShapePainter& painter, float left, float top, float size, Rgba colour) {
    const Shape block = RoundedRect(left, top, size, size, 7);
    painter.Fill(block, Paint::Vertical(Shade(colour, 0.18f), Shade(colour, -0.12f), top, top + size));
    painter.Stroke(block, 2.0f, Paint::Flat(Shade(colour, -0.4f)));
    painter.Fill(RoundedRect(left + 5, top + 4, size - 10, size * 0.28f, 4), Paint::Flat(White(0.22f)));
}

// A raised button as wide as it is drawn: the video buttons pulse, and a whole picture scales
// without the seams of a sliced one.
void PaintWideButton(Image& image, Rgba colour) {
    ShapePainter painter(image);
    const float width = static_cast<float>(image.Width());
    const float height = static_cast<float>(image.Height());
    const Shape lip = RoundedRect(2, 2, width - 4, height - 4, 28);
    const Shape face = RoundedRect(2, 2, width - 4, height - 11, 28);
    painter.Fill(lip, Paint::Flat(Shade(colour, -0.38f)));
    painter.Fill(face, Paint::Vertical(Shade(colour, 0.28f), Shade(colour, -0.04f), 2, height - 9));
    painter.Stroke(face, 2.0f, Paint::Flat(WithAlpha(Shade(colour, 0.5f), 0.8f)));
    painter.Fill(Intersect(Inset(face, 6.0f), HalfPlane({0, height * 0.4f}, {0, -1})), Paint::Flat(White(0.2f)));
}

}  // namespace

void AddOfferArt(RecipeTable& add) {
    // Three rows of bricks down on the dashed last line, the ball under them too late.
    add("offer_lost_board", 320, 180, {}, [](Image& image) {
        ShapePainter painter(image);
        const Shape board = RoundedRect(3, 3, 314, 174, 22);
        painter.Fill(board, Paint::Vertical(Hex(0x262D48), Hex(0x151A2C), 0, 180));
        painter.Stroke(board, 3.0f, Paint::Flat(Hex(0x3A4468)));
        constexpr float kSize = 40.0f;
        constexpr float kStep = 46.0f;
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 6; ++column) {
                if ((row * 4 + column * 5) % 7 == 3) continue;
                const Rgba colour = Hex(kBrickColours[(row * 2 + column) % 6]);
                PaintBrick(painter, 22.0f + column * kStep + 2.0f, 14.0f + row * kStep, kSize, colour);
            }
        }
        // The last line, with the lowest bricks on it.
        for (int dash = 0; dash < 14; ++dash) {
            painter.Fill(RoundedRect(14.0f + dash * 21.0f, 150.0f, 13.0f, 5.0f, 2.5f), Paint::Flat(Hex(0xFF4B4B)));
        }
        painter.Fill(Circle(160, 150, 16), Paint::Flat(Hex(0xFF4B4B, 0.25f)));
        painter.Fill(Circle(160, 166, 7), Paint::Vertical(White(), Hex(0xC9D3E6), 159, 173));
    });

    // The title's band, sliced: red with a darker lip and a light line along its top.
    add("offer_ribbon", 160, 96, {56, 36, 56, 36}, [](Image& image) {
        ShapePainter painter(image);
        painter.Fill(RoundedRect(2, 8, 156, 86, 30), Paint::Flat(Hex(0xA8262B)));
        const Shape face = RoundedRect(2, 2, 156, 82, 30);
        painter.Fill(face, Paint::Vertical(Hex(0xFF6F5E), Hex(0xE2393B), 2, 84));
        painter.Stroke(face, 2.5f, Paint::Flat(Hex(0xFFA08F, 0.9f)));
        painter.Fill(RoundedRect(18, 10, 124, 10, 5), Paint::Flat(White(0.25f)));
    });

    add("offer_button_purple", 460, 112, {}, [](Image& image) { PaintWideButton(image, Hex(0x9B6BF2)); });
    add("offer_button_orange", 460, 112, {}, [](Image& image) { PaintWideButton(image, Hex(0xFF9A2E)); });

    // A stopwatch: a red face in a white rim, the crown on top; the seconds are a label over it.
    add("offer_timer", 112, 120, {}, [](Image& image) {
        ShapePainter painter(image);
        painter.Fill(RoundedRect(46, 2, 20, 14, 4), Paint::Flat(Hex(0xFFFFFF)));
        painter.Fill(Segment({86, 22}, {96, 14}, 8), Paint::Flat(Hex(0xFFFFFF)));
        painter.Fill(Circle(56, 66, 52), Paint::Flat(Hex(0xFFFFFF)));
        painter.Fill(Circle(56, 66, 45), Paint::Vertical(Hex(0xFF6B5A), Hex(0xD92B33), 21, 111));
        painter.Stroke(Circle(56, 66, 45), 2.0f, Paint::Flat(Hex(0x9E1D24, 0.8f)));
        for (int tick = 0; tick < 12; ++tick) {
            const Point outer = OnCircle(56, 66, 40, tick * 30.0f);
            const Point inner = OnCircle(56, 66, tick % 3 == 0 ? 33.0f : 36.0f, tick * 30.0f);
            painter.Fill(Segment(inner, outer, 3), Paint::Flat(White(0.55f)));
        }
    });
}

}  // namespace art
