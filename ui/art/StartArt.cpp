// The start and title screens: their backdrop, the game's emblem, the terms popup's boxes, tick and
// scroll bars.

#include "ui/art/ArtFamilies.h"
#include "ui/art/ArtShapes.h"

namespace art {

using namespace render;
using namespace render::shapes;

namespace {

// Night blue to violet, with faint rows of bricks falling from the top and a ball's dotted path.
void PaintStartBackdrop(Image& image) {
    ShapePainter painter(image);
    const float width = static_cast<float>(image.Width());
    const float height = static_cast<float>(image.Height());
    // The rectangle overshoots the picture by 4 pixels on each side, so no edge of it falls inside
    // the image.
    painter.Fill(RoundedRect(-4, -4, width + 8, height + 8, 0), Paint::Vertical(Hex(0x161B33), Hex(0x2B1D4A), 0, height));
    const std::uint32_t tiers[] = {0xFF5A4E, 0xFF9A2E, 0xFFC531, 0x34C759, 0x3D8BFD, 0x9B6BF2};
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 6; ++column) {
            // Leaves gaps that move one column to the right with each row: columns 0 and 4 in row
            // 0, 1 and 5 in row 1, then 2, then 3.
            if ((row * 5 + column * 3) % 4 == 0) continue;
            // The rows fade downwards, from 0.13 to 0.055 in the fourth. With this step a seventh
            // row would get a negative alpha.
            const float alpha = 0.13f - 0.025f * static_cast<float>(row);
            // The spacing is in fixed pixels and suits the 180-pixel width: the sixth brick ends
            // at 6 + 145 + 24 = 175.
            painter.Fill(RoundedRect(6 + column * 29.0f, 10 + row * 29.0f, 24, 24, 5),
                         Paint::Flat(Hex(tiers[(row + column) % 6], alpha)));
        }
    }
    for (int dot = 0; dot < 9; ++dot) {
        // The path climbs to the right, from (40, 280) to (136, 144) in a picture 320 high, and
        // brightens on the way from 0.10 to 0.26.
        const float x = 40 + dot * 12.0f;
        const float y = height - 40 - dot * 17.0f;
        painter.Fill(Circle(x, y, 2.2f), Paint::Flat(White(0.10f + 0.02f * static_cast<float>(dot))));
    }
    painter.Fill(Circle(width / 2, height - 26, 4), Paint::Flat(White(0.30f)));
}

// The emblem: a brick with a bite knocked out of its corner by the ball that flies off it.
void PaintEmblem(Image& image) {
    ShapePainter painter(image);
    const float size = static_cast<float>(image.Width());
    // The bite is centred on the brick's upper right corner, since 0.12 + 0.62 = 0.74 and the top
    // is at 0.30. Move or resize the brick and the circle must follow.
    Shape brick = Subtract(RoundedRect(size * 0.12f, size * 0.30f, size * 0.62f, size * 0.58f, size * 0.09f),
                           Circle(size * 0.74f, size * 0.30f, size * 0.15f));
    // A negative inset grows the shape, so this dark rim shows 6 pixels around the brick. It has
    // to be painted before the brick.
    painter.Fill(Inset(brick, -6), Paint::Flat(Hex(0x0B0E1C, 0.35f)));
    painter.Fill(brick, Paint::Vertical(Hex(0xFFB347), Hex(0xF0642A), size * 0.30f, size * 0.88f));
    painter.Stroke(brick, 4, Paint::Flat(Hex(0xFFE2B0, 0.9f)));
    // The sheen stays 10 pixels inside the brick's edge, clear of the stroke, and ends at a level
    // line.
    painter.Fill(Intersect(Inset(brick, 10), HalfPlane({0, size * 0.52f}, {0, -1})), Paint::Flat(White(0.18f)));
    // The ball and its trail up and to the right.
    for (int dot = 0; dot < 4; ++dot) {
        // From dot 0 to dot 3 the trail goes from (0.60, 0.40) to (0.75, 0.22) of the size,
        // growing and brightening towards the ball at (0.82, 0.16).
        const float t = static_cast<float>(dot);
        painter.Fill(Circle(size * (0.60f + 0.05f * t), size * (0.40f - 0.06f * t), size * (0.025f + 0.008f * t)),
                     Paint::Flat(White(0.25f + 0.15f * t)));
    }
    Shape ball = Circle(size * 0.82f, size * 0.16f, size * 0.11f);
    painter.Fill(Inset(ball, -4), Paint::Flat(Hex(0x7FD3FF, 0.45f)));
    // The gradient spans the ball exactly, 0.16 - 0.11 to 0.16 + 0.11, so it must change along
    // with the ball's centre or radius.
    painter.Fill(ball, Paint::Vertical(White(), Hex(0xA9DEFF), size * 0.05f, size * 0.27f));
}

void PaintTick(Image& image) {
    ShapePainter painter(image);
    const float size = static_cast<float>(image.Width());
    // The two strokes share the point (0.43, 0.72), which joins them into one tick without a gap.
    Shape tick = Union(Segment({size * 0.22f, size * 0.52f}, {size * 0.43f, size * 0.72f}, size * 0.13f),
                       Segment({size * 0.43f, size * 0.72f}, {size * 0.80f, size * 0.26f}, size * 0.13f));
    painter.Fill(Inset(tick, -2), Paint::Flat(Hex(0x1E6B34, 0.5f)));
    painter.Fill(tick, Paint::Vertical(Hex(0x5BE07F), Hex(0x23A64A), size * 0.2f, size * 0.8f));
}

}  // namespace

void AddStartArt(RecipeTable& add) {
    add("start_bg", 180, 320, {}, PaintStartBackdrop);
    add("start_logo", 256, 256, {}, PaintEmblem);
    add("start_checkbox", 48, 48, {}, [](Image& image) {
        PaintPanel(image, 9, Paint::Vertical(White(), Hex(0xF4ECDD), 0, 48), Hex(0xB48C5A), 3, 4);
    });
    add("start_check", 48, 48, {}, PaintTick);
    add("start_scroll_track", 12, 64, {5, 6, 5, 6}, [](Image& image) {
        PaintPanel(image, 5, Paint::Flat(Hex(0xD8C7A8, 0.8f)), Hex(0xC2AC86), 1, 1);
    });
    // The thumb is 14 pixels wide against the track's 12, and its gradient runs over its full
    // height of 40.
    add("start_scroll_thumb", 14, 40, {6, 7, 6, 7}, [](Image& image) {
        PaintPanel(image, 6, Paint::Vertical(Hex(0xA7794A), Hex(0x7E5632), 0, 40), Hex(0x6B4526), 1.2f, 1);
    });
}

}  // namespace art
