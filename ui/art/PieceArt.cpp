// The board's pieces: bricks of every tier and look, bombs, items, the turn-change brick and the balls.

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "ui/art/ArtFamilies.h"
#include "ui/art/ArtShapes.h"

namespace art {

using namespace render;
using namespace render::shapes;

namespace {

// Paints the pieces in layers, from back to front: a body outline is built once, filled with
// colour, framed in steel if the brick is fixed, and given its sign last. AddPieceArt ties every
// asset name to one of these painters through a lambda that carries the tier, kind, skin or count.
// Those numbers index the colour tables directly, so the loops there must stay within the tables'
// sizes. Many coordinates are plain pixels of a 78, 44 or 40 pixel picture, so a new kBrickSize
// alone would leave signs and rivets out of place.
constexpr int kBrickSize = 78;  // one cell of the 9-column board; the 11-column board scales it
constexpr float kBrickMargin = 3.0f;

// Low to high hit points: cool to warm.
constexpr std::array<std::uint32_t, 8> kTierColours = {0x5AC8FA, 0x45D6B0, 0x8CD44E, 0xF4D03F,
                                                       0xFFA53A, 0xFF6B4A, 0xF0477E, 0xA55CF0};
constexpr std::uint32_t kSteelLight = 0xD7DFE7;
constexpr std::uint32_t kSteelDark = 0x74818F;
constexpr std::uint32_t kTurnColour = 0x9C6BFF;

Shape SquareBody() {
    return RoundedRect(kBrickMargin, kBrickMargin, kBrickSize - 2 * kBrickMargin, kBrickSize - 2 * kBrickMargin, 13);
}

// The right angle at the bottom right, the long side on the cell's diagonal, corners rounded.
Shape TriangleBody() {
    // The polygon's corners are pulled in by the rounding radius, because the rounding grows the
    // outline outwards again: 78 - 10 = 68, and 68 + 7 = 75 is the body's edge, as for the square.
    const float size = kBrickSize;
    const float round = 7.0f;
    const float inset = kBrickMargin + round;
    // The extra round * 1.41421356 moves the long side in by exactly what the rounding adds. The
    // corners lie on x + y = 68 + 19.9 = 87.9, and growing by 7 brings that to 78, the cell's own
    // diagonal, so two triangles can face each other across it.
    const float diagonal = kBrickMargin + round + round * 1.41421356f;
    return Polygon({{size - inset, diagonal}, {size - inset, size - inset}, {diagonal, size - inset}}, round);
}

// The rounded body every brick shares: gradient, darker rim, soft gloss on the upper part.
void PaintBody(Image& image, const Shape& body, Rgba colour) {
    ShapePainter painter(image);
    // The gradient runs over the whole picture and not over the body, so a triangle and a square
    // have the same shade at the same height.
    const float height = static_cast<float>(image.Height());
    painter.Fill(body, Paint::Vertical(Shade(colour, 0.25f), Shade(colour, -0.12f), 0, height));
    painter.Stroke(body, 2.5f, Paint::Flat(Shade(colour, -0.38f)));
    // The inset keeps the gloss off the rim, and the half plane cuts it at 0.42 of the height,
    // about y = 33 on a brick.
    painter.Fill(Intersect(Inset(body, 5.5f), HalfPlane({0, height * 0.42f}, {0, -1})), Paint::Flat(White(0.22f)));
}

void PaintRivets(Image& image, const std::vector<Point>& places) {
    ShapePainter painter(image);
    for (Point place : places) {
        Shape rivet = Circle(place.x, place.y, 2.8f);
        // The gradient follows each rivet's own centre, so all of them are lit alike wherever they
        // sit on the brick.
        painter.Fill(rivet, Paint::Vertical(White(), Hex(0x9AA6B2), place.y - 3, place.y + 3));
        painter.Stroke(rivet, 0.9f, Paint::Flat(Hex(0x4A5560, 0.8f)));
    }
}

// A steel frame with rivets: the look of bricks that do not move.
void PaintFixedFrame(Image& image, const Shape& body, bool triangle) {
    ShapePainter painter(image);
    // This goes over a painted body: the wide steel stroke covers the thin coloured rim that
    // PaintBody left.
    painter.Stroke(body, 6.0f, Paint::Vertical(Hex(kSteelLight), Hex(kSteelDark), 0, kBrickSize));
    painter.Stroke(Inset(body, 6.0f), 1.2f, Paint::Flat(Hex(0x2B323A, 0.45f)));
    if (triangle) {
        // The places are fixed for the 78 pixel cell: one rivet at the right angle and one near
        // each sharp corner. Both of those have x + y = 93, which is beyond the diagonal at 78 and
        // so on the body.
        PaintRivets(image, {{66, 66}, {66, 27}, {27, 66}});
    } else {
        PaintRivets(image, {{9.5f, 9.5f}, {68.5f, 9.5f}, {9.5f, 68.5f}, {68.5f, 68.5f}});
    }
}

void PaintBrick(Image& image, int tier, bool triangle, bool fixed) {
    Shape body = triangle ? TriangleBody() : SquareBody();
    // Tiers count from 1, so tier 1 takes entry 0 and tier 8 the last one. Tier 0 would read
    // before the table; the unbreakable brick has its own painter for that reason.
    Rgba colour = Hex(kTierColours[tier - 1]);
    // The fixed brick's colour is pulled towards grey and darkened, so that it still shows its
    // tier but looks duller than a moving one.
    if (fixed) colour = Shade(Mix(colour, Hex(0x6B7785), 0.3f), -0.1f);
    PaintBody(image, body, colour);
    if (fixed) PaintFixedFrame(image, body, triangle);
}

void PaintUnbreakable(Image& image, bool triangle) {
    Shape body = triangle ? TriangleBody() : SquareBody();
    ShapePainter painter(image);
    painter.Fill(body, Paint::Vertical(Hex(0x8E9AA8), Hex(0x525C68), 0, kBrickSize));
    // The stripes stop 6 pixels inside the body, where the frame's inner line runs, so they do not
    // show through the steel.
    painter.Fill(Intersect(Inset(body, 6.0f), Stripes(13.0f, 4.0f)), Paint::Flat(White(0.13f)));
    PaintFixedFrame(image, body, triangle);
}

// Bomb bricks: dark shell, orange rim, the blast's lines in warm yellow. `kind` is the name's digit.
void PaintBomb(Image& image, int kind) {
    Shape body = SquareBody();
    ShapePainter painter(image);
    painter.Fill(body, Paint::Vertical(Hex(0x4C5564), Hex(0x272C35), 0, kBrickSize));
    painter.Stroke(body, 3.2f, Paint::Vertical(Hex(0xFFB25C), Hex(0xF06A28), 0, kBrickSize));
    Paint mark = Paint::Vertical(Hex(0xFFE58A), Hex(0xFFA22E), 10, 68);
    Point centre{39, 39};
    Shape shape = Circle(39, 39, 7.5f);
    // Kind 5 passes this test and the next, so it gets both double arrows, while 2 and 3 get one
    // each.
    if (kind == 2 || kind == 5) shape = Union(shape, DoubleArrow(centre, 26, true, 6.5f, 11));
    if (kind == 3 || kind == 5) shape = Union(shape, DoubleArrow(centre, 26, false, 6.5f, 11));
    if (kind == 4) {
        // Kind 4 starts again with a larger hub. Its eight rays run from radius 15 to 26, which
        // leaves a gap around the hub of radius 9.
        shape = Circle(39, 39, 9.0f);
        for (int ray = 0; ray < 8; ++ray) {
            shape = Union(shape, Segment(OnCircle(39, 39, 15, ray * 45.0f), OnCircle(39, 39, 26, ray * 45.0f), 5.5f));
        }
    }
    // A negative inset grows the shape, so this makes a dark edge around the mark. It has to come
    // before the mark, or it would cover it.
    painter.Fill(Inset(shape, -1.5f), Paint::Flat(Hex(0x1A1D22, 0.6f)));
    painter.Fill(shape, mark);
}

// Pick-ups on the board: a glowing ring and a white sign.
void PaintItem(Image& image, std::uint32_t ringColour, const Shape& sign) {
    ShapePainter painter(image);
    Rgba ring = Hex(ringColour);
    painter.Fill(Circle(22, 22, 19.5f), Paint::Flat(WithAlpha(ring, 0.22f)));
    painter.Fill(Ring(22, 22, 18, 3.2f), Paint::Vertical(Shade(ring, 0.35f), ring, 2, 42));
    // The sign's edge is a dark tone of the ring's own colour, so each item keeps to one hue.
    painter.Fill(Inset(sign, -1.2f), Paint::Flat(WithAlpha(Shade(ring, -0.5f), 0.55f)));
    painter.Fill(sign, Paint::Flat(White()));
}

Shape SpreadSign() {
    Point from{22, 29};
    Shape sign = Arrow(from, {22, 11}, 3.6f, 6.5f);
    // Angles run clockwise from the right, with -90 straight up, so -140 and -40 lean 50 degrees
    // to either side of the middle arrow.
    sign = Union(sign, Arrow(from, OnCircle(22, 29, 17, -140), 3.6f, 6.5f));
    return Union(sign, Arrow(from, OnCircle(22, 29, 17, -40), 3.6f, 6.5f));
}

// Two arrows chasing round the centre: the brick that turns each turn.
Shape TurnArrows() {
    // Each arc covers 120 degrees and the second is the first turned by 180. The gaps between them
    // leave room for the arrowheads, whose tips reach 18 degrees past the arc's end.
    Shape arrows = Arc(39, 39, 16, 5, 200, 320);
    arrows = Union(arrows, Arc(39, 39, 16, 5, 20, 140));
    for (float end : {320.0f, 140.0f}) {
        Point tip = OnCircle(39, 39, 16, end + 18);
        // The head's base runs from radius 9 to 23, 7 pixels to each side of the arc's middle line
        // at 16.
        Point left = OnCircle(39, 39, 9, end);
        Point right = OnCircle(39, 39, 23, end);
        arrows = Union(arrows, Polygon({tip, left, right}, 0.8f));
    }
    return arrows;
}

void PaintTurnChange(Image& image, bool open, bool fixed) {
    Shape body = SquareBody();
    ShapePainter painter(image);
    Rgba colour = Hex(kTurnColour);
    // An open brick is a see-through fill with a heavy outline; a closed one has the solid body of
    // the other bricks.
    if (open) {
        painter.Fill(body, Paint::Flat(WithAlpha(colour, 0.30f)));
        painter.Stroke(body, 4.5f, Paint::Vertical(Shade(colour, 0.3f), colour, 0, kBrickSize));
    } else {
        PaintBody(image, body, Shade(colour, -0.08f));
    }
    if (fixed) PaintFixedFrame(image, body, false);
    // The arrows come after the steel frame, so the fixed and the loose brick show the same sign.
    painter.Fill(Inset(TurnArrows(), -1.2f), Paint::Flat(Hex(0x2A1550, 0.45f)));
    painter.Fill(TurnArrows(), Paint::Flat(White(open ? 0.95f : 1.0f)));
}

void PaintWarningBrick(Image& image) {
    Shape body = SquareBody();
    PaintBody(image, body, Hex(0xFF5252));
    ShapePainter painter(image);
    painter.Fill(Intersect(Inset(body, 4.0f), Stripes(14.0f, 5.0f)), Paint::Flat(White(0.16f)));
    Shape mark = Union(Segment({39, 20}, {39, 44}, 7.5f), Circle(39, 56, 4.5f));
    painter.Fill(mark, Paint::Flat(White()));
}

// The order goes with the skin names in AddPieceArt: entry 0 is the plain ball, entry 1 is A_ and
// so on.
constexpr std::array<std::uint32_t, 6> kSkinColours = {0xF4F6FA, 0x4FC3F7, 0x7BD66A, 0xFFC93A, 0xFF7FAF, 0xB48CFF};
constexpr std::array<std::uint32_t, 4> kCountColours = {0x2F8CFF, 0x2DBE6C, 0xFF9A1F, 0xE8404A};

// A ball: the skin's colour outside; from two carried balls on, a core whose colour and size grow
// with the count.
void PaintBall(Image& image, int skin, int count) {
    ShapePainter painter(image);
    Rgba colour = Hex(kSkinColours[skin]);
    Shape ball = Circle(20, 20, 18.5f);
    painter.Fill(ball, Paint::Vertical(Shade(colour, 0.4f), Shade(colour, -0.12f), 2, 38));
    painter.Stroke(ball, 1.6f, Paint::Flat(Shade(colour, -0.5f)));
    if (count >= 2) {
        // The table starts at two balls, so count 2 takes entry 0 and count 5 the last. A single
        // ball has no core.
        Rgba core = Hex(kCountColours[count - 2]);
        // The radius goes from 7.7 at two balls to 12.5 at five, well inside the ball's 18.5.
        Shape centre = Circle(20, 20, 4.5f + count * 1.6f);
        painter.Fill(centre, Paint::Vertical(Shade(core, 0.3f), Shade(core, -0.15f), 8, 32));
        painter.Stroke(centre, 1.2f, Paint::Flat(Shade(core, -0.45f)));
    }
    painter.Fill(Circle(13.5f, 12.5f, 4.5f), Paint::Flat(White(0.7f)));
}

}  // namespace

void AddPieceArt(RecipeTable& add) {
    // Each tier makes four pictures. For tier 3 they are brick_3, brick_3_1, brick_lock_3 and
    // brick_lock_3_1, where _1 means the triangle and lock_ the steel frame.
    for (int tier = 1; tier <= 8; ++tier) {
        std::string number = std::to_string(tier);
        add("brick_" + number, kBrickSize, kBrickSize, {}, [tier](Image& image) { PaintBrick(image, tier, false, false); });
        add("brick_" + number + "_1", kBrickSize, kBrickSize, {}, [tier](Image& image) { PaintBrick(image, tier, true, false); });
        add("brick_lock_" + number, kBrickSize, kBrickSize, {}, [tier](Image& image) { PaintBrick(image, tier, false, true); });
        add("brick_lock_" + number + "_1", kBrickSize, kBrickSize, {}, [tier](Image& image) { PaintBrick(image, tier, true, true); });
    }
    add("brick_lock_0", kBrickSize, kBrickSize, {}, [](Image& image) { PaintUnbreakable(image, false); });
    add("brick_lock_0_1", kBrickSize, kBrickSize, {}, [](Image& image) { PaintUnbreakable(image, true); });
    add("brick_warning", kBrickSize, kBrickSize, {}, PaintWarningBrick);
    for (int kind = 2; kind <= 5; ++kind) {
        add("brick_item_A_" + std::to_string(kind), kBrickSize, kBrickSize, {}, [kind](Image& image) { PaintBomb(image, kind); });
    }
    // The four numbers are the pairs of open and fixed: 1 and 2 are closed, 3 and 4 open, and the
    // even ones are fixed.
    add("tool_brick_turn_1", kBrickSize, kBrickSize, {}, [](Image& image) { PaintTurnChange(image, false, false); });
    add("tool_brick_turn_2", kBrickSize, kBrickSize, {}, [](Image& image) { PaintTurnChange(image, false, true); });
    add("tool_brick_turn_3", kBrickSize, kBrickSize, {}, [](Image& image) { PaintTurnChange(image, true, false); });
    add("tool_brick_turn_4", kBrickSize, kBrickSize, {}, [](Image& image) { PaintTurnChange(image, true, true); });

    const std::uint32_t strikeRing = 0x4DD0E1;
    // Pick-ups 2, 3 and 5 use the same arrow directions as the bombs with those numbers; 4
    // differs, with a spread sign and an orange ring.
    add("brick_item_B_2", 44, 44, {}, [=](Image& image) { PaintItem(image, strikeRing, DoubleArrow({22, 22}, 13, true, 4, 7)); });
    add("brick_item_B_3", 44, 44, {}, [=](Image& image) { PaintItem(image, strikeRing, DoubleArrow({22, 22}, 13, false, 4, 7)); });
    add("brick_item_B_4", 44, 44, {}, [](Image& image) { PaintItem(image, 0xFFB74D, SpreadSign()); });
    add("brick_item_B_5", 44, 44, {}, [=](Image& image) {
        PaintItem(image, strikeRing, Union(DoubleArrow({22, 22}, 13, true, 4, 7), DoubleArrow({22, 22}, 13, false, 4, 7)));
    });
    add("item_plus1", 44, 44, {}, [](Image& image) { PaintItem(image, 0x66BB6A, Plus(22, 22, 9.5f, 5)); });

    const char* skins[] = {"", "A_", "B_", "C_", "D_", "E_"};
    for (int skin = 0; skin < 6; ++skin) {
        for (int count = 1; count <= 5; ++count) {
            // For example ball_B_3 is skin 2 with three balls: a core of radius 9.3 in the second
            // count colour.
            add(std::string("ball_") + skins[skin] + std::to_string(count), 40, 40, {},
                [skin, count](Image& image) { PaintBall(image, skin, count); });
        }
    }
}

}  // namespace art
