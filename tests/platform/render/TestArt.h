#pragma once
// A small recipe table for the render tests: a few plain shapes whose pixels the tests can predict,
// and a sheet of flat cells, each cell its own colour and the last one light grey.

#include <cstdint>

#include "platform/render/ShapePainter.h"
#include "platform/render/SpriteRecipe.h"

namespace render::testing {

constexpr int kTestSheetLastCell = 255;

// Cell `index` of the test sheet: a flat colour that no other cell has.
inline Rgba TestCellColour(int index) {
    if (index == kTestSheetLastCell) return Hex(0xC9CFD8);
    const auto step = static_cast<std::uint32_t>(index);
    return Hex(((step * 37u) % 256u) << 16 | ((step * 91u) % 256u) << 8 | ((step * 53u) % 256u));
}

inline SpriteRecipes TestArt() {
    using namespace shapes;
    SpriteRecipes recipes;
    auto add = [&recipes](std::string name, int width, int height, SliceBorder border, std::function<void(Image&)> paint) {
        recipes.sprites.push_back({std::move(name), width, height, border, std::move(paint)});
    };
    add("white", 8, 8, {2, 2, 2, 2}, [](Image& image) { ShapePainter(image).Fill(RoundedRect(-4, -4, 16, 16, 0), Paint::Flat(Hex(0xFFFFFF))); });
    // An opaque rounded square with a gradient, so that its pixels differ from row to row.
    add("square", 78, 78, {}, [](Image& image) {
        ShapePainter(image).Fill(RoundedRect(3, 3, 72, 72, 13), Paint::Vertical(Hex(0x8CD44E), Hex(0x3A7A20), 0, 78));
    });
    // The right angle at the bottom right, the long side on the diagonal.
    add("triangle", 78, 78, {}, [](Image& image) {
        ShapePainter(image).Fill(Polygon({{72, 13}, {72, 72}, {13, 72}}, 3), Paint::Flat(Hex(0x5AC8FA)));
    });
    // A green rounded button sliced 32 pixels in from each side.
    add("button", 96, 96, {32, 32, 32, 32}, [](Image& image) {
        ShapePainter(image).Fill(RoundedRect(2, 2, 92, 92, 26), Paint::Flat(Hex(0x34C759)));
    });
    // A gauge with round ends, sliced so that the ends keep their radius.
    add("gauge", 64, 24, {12, 11, 12, 11}, [](Image& image) {
        ShapePainter(image).Fill(RoundedRect(3, 3, 58, 18, 9), Paint::Flat(Hex(0xFFC040)));
    });
    recipes.sheets.push_back({"cells", 16, 16, 48, 32, [](Image& cell, int index) {
                                  ShapePainter(cell).Fill(RoundedRect(-1, -1, 50, 34, 0), Paint::Flat(TestCellColour(index)));
                              }});
    return recipes;
}

}  // namespace render::testing
