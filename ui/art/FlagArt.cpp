// The flag sheet: one flag a cell, drawn from a few classic patterns and colours.

#include <array>
#include <cstdint>

#include "ui/art/ArtFamilies.h"
#include "ui/art/ArtShapes.h"
#include "ui/art/GameArt.h"

namespace art {

using namespace render;
using namespace render::shapes;

namespace {

// One flag of the sheet, from a few classic patterns and colours chosen by the flag's number.
void PaintFlag(Image& cell, int index) {
    ShapePainter painter(cell);
    const float width = static_cast<float>(cell.Width());
    const float height = static_cast<float>(cell.Height());
    Shape field = RoundedRect(2, 2, width - 4, height - 4, 3);
    if (index == kNoFlagCell) {
        painter.Fill(field, Paint::Flat(Hex(0xC9CFD8)));
        painter.Fill(Intersect(Inset(field, 2), Stripes(6, 2)), Paint::Flat(White(0.45f)));
        painter.Stroke(field, 1.5f, Paint::Flat(Hex(0x8A93A0)));
        return;
    }
    static constexpr std::array<std::uint32_t, 9> kColours = {0xD52B1E, 0xFFFFFF, 0x0039A6, 0x009A44, 0xFCD116,
                                                              0x111111, 0xFF7F00, 0x5BB4E5, 0x8A1538};
    std::uint32_t hash = static_cast<std::uint32_t>(index) * 2654435761u + 0x9E3779B9u;
    auto next = [&hash](std::uint32_t range) {
        hash ^= hash >> 15;
        hash *= 2246822519u;
        hash ^= hash >> 13;
        return hash % range;
    };
    // Neighbouring parts always differ in colour.
    std::uint32_t firstIndex = next(9);
    std::uint32_t secondIndex = (firstIndex + 1 + next(8)) % 9;
    std::uint32_t thirdIndex = (secondIndex + 1 + next(8)) % 9;
    Rgba first = Hex(kColours[firstIndex]);
    Rgba second = Hex(kColours[secondIndex]);
    Rgba third = Hex(kColours[thirdIndex]);
    Rgba emblem = Hex(kColours[(secondIndex + 1 + next(8)) % 9]);
    auto band = [&](float left, float top, float w, float h, Rgba colour) {
        painter.Fill(Intersect(field, RoundedRect(left, top, w, h, 0)), Paint::Flat(colour));
    };
    painter.Fill(field, Paint::Flat(first));
    switch (next(7)) {
        case 0:  // three vertical bands
            band(width / 3, 0, width / 3, height, second);
            band(width * 2 / 3, 0, width / 3, height, third);
            break;
        case 1:  // three horizontal bands
            band(0, height / 3, width, height / 3, second);
            band(0, height * 2 / 3, width, height / 3, third);
            break;
        case 2:  // two horizontal bands
            band(0, height / 2, width, height / 2, second);
            break;
        case 3:  // a cross set towards the hoist
            band(width * 0.3f, 0, width * 0.14f, height, second);
            band(0, height * 0.42f, width, height * 0.16f, second);
            break;
        case 4:  // a disc on a plain field
            painter.Fill(Circle(width / 2, height / 2, height * 0.26f), Paint::Flat(second));
            break;
        case 5:  // a triangle at the hoist over two bands
            band(0, height / 2, width, height / 2, second);
            painter.Fill(Intersect(field, Polygon({{0, 0}, {width * 0.45f, height / 2}, {0, height}})), Paint::Flat(third));
            break;
        default:  // a canton with a star
            band(0, 0, width * 0.45f, height * 0.5f, second);
            painter.Fill(Star(width * 0.225f, height * 0.26f, 5.5f, 2.3f), Paint::Flat(emblem));
            break;
    }
    painter.Fill(Intersect(field, HalfPlane({0, height * 0.45f}, {0, -1})), Paint::Flat(White(0.12f)));
    painter.Stroke(field, 1.0f, Paint::Flat(Hex(0x000000, 0.35f)));
}

}  // namespace

SheetRecipe FlagSheet() { return {"flag", 16, 16, 48, 32, PaintFlag}; }

}  // namespace art
