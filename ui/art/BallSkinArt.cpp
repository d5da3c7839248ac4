// The balls tab of the shop: the tile each ball skin stands on, its price tag, the tick of an owned
// skin and the frame and tag of the skin in use. The balls themselves are the game's ball sprites.

#include <cstdint>

#include "ui/art/ArtFamilies.h"
#include "ui/art/ArtShapes.h"

namespace art {

using namespace render;
using namespace render::shapes;

namespace {

// The ball tab's own orange, the colour of its underline in the shop.
constexpr std::uint32_t kBallTabOrange = 0xF98B0A;

void PaintOwnedTick(Image& image) {
    ShapePainter painter(image);
    painter.Fill(Circle(24, 24, 21), Paint::Vertical(Hex(0x5BE07F), Hex(0x23A64A), 4, 44));
    painter.Stroke(Circle(24, 24, 21), 2.5f, Paint::Flat(Hex(0x1E7A3A)));
    Shape tick = Union(Segment({14, 25}, {21, 32}, 5), Segment({21, 32}, {34, 17}, 5));
    painter.Fill(Inset(tick, -1.5f), Paint::Flat(Hex(0x1E6B34, 0.45f)));
    painter.Fill(tick, Paint::Flat(White()));
}

}  // namespace

void AddBallSkinArt(RecipeTable& add) {
    // The tile: white with a warm rim, so that every family's colour reads on it.
    add("shop_ball_slot", 96, 96, {32, 32, 32, 32}, [](Image& image) {
        PaintPanel(image, 22, Paint::Vertical(White(), Hex(0xF6EEE2), 0, 96), Hex(0xE1C9A6), 2.5f, 4);
    });
    add("shop_ball_price", 96, 40, {19, 19, 19, 19}, [](Image& image) {
        PaintPanel(image, 18, Paint::Vertical(Hex(0x6A4A2E), Hex(0x4A3220), 0, 40), Hex(0x3A2616), 1.5f, 2);
    });
    add("shop_ball_owned", 48, 48, {}, PaintOwnedTick);
    // The frame of the skin in use lies over its tile; its inside stays clear.
    add("shop_ball_use", 96, 96, {32, 32, 32, 32}, [](Image& image) {
        ShapePainter painter(image);
        painter.Stroke(RoundedRect(1, 1, 94, 94, 24), 6, Paint::Flat(Hex(kBallTabOrange)));
        painter.Stroke(RoundedRect(7, 7, 82, 82, 18), 3, Paint::Flat(Hex(0xFFD08A, 0.8f)));
    });
    add("shop_ball_use_tag", 96, 40, {19, 19, 19, 19}, [](Image& image) {
        PaintPanel(image, 18, Paint::Vertical(Hex(0xFFB347), Hex(kBallTabOrange), 0, 40), Hex(0xC96A12), 2, 2);
    });
}

}  // namespace art
