/*
 * Paints the game's pictures from code and lists them as recipes: a name, a size, a slice border
 * and a function that draws on an image. Building the tables draws nothing; the closures run
 * later, so they hold what they need by value, and the font set is held as a plain pointer that
 * has to outlive them. Small helpers build shapes in pixel coordinates, and painters layer them
 * from back to front, so the order of the fills decides what stays visible. Most coordinates are
 * fixed for the picture size given beside the name, and the two have to change together.
 */
#include "platform/render/SpriteArt.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <utility>

#include "platform/render/FontSet.h"
#include "platform/render/ShapePainter.h"

namespace render {

namespace {

using namespace shapes;

constexpr float kPi = 3.14159265358979f;
constexpr int kBrickSize = 78;  // one cell of the 9-column board; the 11-column board scales it
// The square body therefore covers 3 to 75 in a cell of 78, which leaves 6 pixels between the
// bodies of neighbouring cells.
constexpr float kBrickMargin = 3.0f;

// Low to high hit points: cool to warm.
constexpr std::array<std::uint32_t, 8> kTierColours = {0x5AC8FA, 0x45D6B0, 0x8CD44E, 0xF4D03F,
                                                       0xFFA53A, 0xFF6B4A, 0xF0477E, 0xA55CF0};
constexpr std::uint32_t kSteelLight = 0xD7DFE7;
constexpr std::uint32_t kSteelDark = 0x74818F;
constexpr std::uint32_t kTurnColour = 0x9C6BFF;

Rgba White(float alpha = 1.0f) { return Hex(0xFFFFFF, alpha); }

// Degrees run clockwise from +x because y points down, so -90 is straight up.
Point OnCircle(float centreX, float centreY, float radius, float degrees) {
    float angle = degrees * kPi / 180.0f;
    return {centreX + radius * std::cos(angle), centreY + radius * std::sin(angle)};
}

Shape SquareBody() {
    return RoundedRect(kBrickMargin, kBrickMargin, kBrickSize - 2 * kBrickMargin, kBrickSize - 2 * kBrickMargin, 13);
}

// The right angle at the bottom right, the long side on the cell's diagonal, corners rounded.
Shape TriangleBody() {
    const float size = kBrickSize;
    const float round = 7.0f;
    const float inset = kBrickMargin + round;
    // The corners are set so that growing them by 7 puts the long side exactly on the diagonal x +
    // y = 78: they lie at 68 and about 19.9, whose sum is 78 plus 7 times the square root of two.
    // The two short sides end at 75, the same margin as the square's.
    const float diagonal = kBrickMargin + round + round * 1.41421356f;
    return Polygon({{size - inset, diagonal}, {size - inset, size - inset}, {diagonal, size - inset}}, round);
}

// The rounded body every brick shares: gradient, darker rim, soft gloss on the upper part.
// A round glow fading from a bright core to nothing at `radius`.
void PaintGlow(Image& image, float radius) {
    // The centre is the radius in both directions, so the glow is centred only in a square image
    // twice the radius wide, such as 64 pixels for radius 32.
    const float centre = radius;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const float dx = static_cast<float>(x) + 0.5f - centre;
            const float dy = static_cast<float>(y) + 0.5f - centre;
            const float falloff = 1.0f - std::sqrt(dx * dx + dy * dy) / radius;
            // Squaring makes the light drop quickly near the core and fade softly at the rim:
            // halfway out, 0.5 becomes 0.25.
            if (falloff > 0.0f) image.Blend(x, y, White(), falloff * falloff);
        }
    }
}

void PaintBody(Image& image, const Shape& body, Rgba colour) {
    ShapePainter painter(image);
    const float height = static_cast<float>(image.Height());
    painter.Fill(body, Paint::Vertical(Shade(colour, 0.25f), Shade(colour, -0.12f), 0, height));
    // Drawn over the fill, since the stroke lies inside the body's edge and the fill would cover
    // it.
    painter.Stroke(body, 2.5f, Paint::Flat(Shade(colour, -0.38f)));
    // The gloss starts 5.5 pixels in, which leaves 3 pixels of plain colour beside the 2.5-pixel
    // rim, and the half plane keeps only what lies above 42 percent of the height.
    painter.Fill(Intersect(Inset(body, 5.5f), HalfPlane({0, height * 0.42f}, {0, -1})), Paint::Flat(White(0.22f)));
}

void PaintRivets(Image& image, const std::vector<Point>& places) {
    ShapePainter painter(image);
    for (Point place : places) {
        Shape rivet = Circle(place.x, place.y, 2.8f);
        // The gradient spans each rivet's own height, so all of them look lit from above wherever
        // they sit.
        painter.Fill(rivet, Paint::Vertical(White(), Hex(0x9AA6B2), place.y - 3, place.y + 3));
        painter.Stroke(rivet, 0.9f, Paint::Flat(Hex(0x4A5560, 0.8f)));
    }
}

// A steel frame with rivets: the look of bricks that do not move.
void PaintFixedFrame(Image& image, const Shape& body, bool triangle) {
    // The coordinates and the gradient assume an image of kBrickSize. The frame goes over a
    // finished body and hides the outer 6 pixels of it, including any rim drawn there.
    ShapePainter painter(image);
    painter.Stroke(body, 6.0f, Paint::Vertical(Hex(kSteelLight), Hex(kSteelDark), 0, kBrickSize));
    // Inset by the frame's width, so this thin dark line begins just where the steel ends.
    painter.Stroke(Inset(body, 6.0f), 1.2f, Paint::Flat(Hex(0x2B323A, 0.45f)));
    if (triangle) {
        PaintRivets(image, {{66, 66}, {66, 27}, {27, 66}});
    } else {
        // At a rounded corner 9.5 is about 3.8 pixels inside the edge, so each rivet sits on the
        // 6-pixel frame.
        PaintRivets(image, {{9.5f, 9.5f}, {68.5f, 9.5f}, {9.5f, 68.5f}, {68.5f, 68.5f}});
    }
}

void PaintBrick(Image& image, int tier, bool triangle, bool fixed) {
    Shape body = triangle ? TriangleBody() : SquareBody();
    // The tier has to be 1 to 8, because it indexes the colour table without a check.
    Rgba colour = Hex(kTierColours[tier - 1]);
    // A fixed brick is pulled 30 percent towards grey and darkened, yet keeps enough of the tier's
    // hue to tell its hit points.
    if (fixed) colour = Shade(Mix(colour, Hex(0x6B7785), 0.3f), -0.1f);
    PaintBody(image, body, colour);
    if (fixed) PaintFixedFrame(image, body, triangle);
}

void PaintUnbreakable(Image& image, bool triangle) {
    Shape body = triangle ? TriangleBody() : SquareBody();
    ShapePainter painter(image);
    painter.Fill(body, Paint::Vertical(Hex(0x8E9AA8), Hex(0x525C68), 0, kBrickSize));
    // The stripes are cut to the area the 6-pixel frame leaves free, so none of them runs under
    // the steel.
    painter.Fill(Intersect(Inset(body, 6.0f), Stripes(13.0f, 4.0f)), Paint::Flat(White(0.13f)));
    PaintFixedFrame(image, body, triangle);
}

Shape Arrow(Point from, Point to, float thickness, float head) {
    float dx = to.x - from.x;
    float dy = to.y - from.y;
    float length = std::sqrt(dx * dx + dy * dy);
    // Without a direction the division below would fail, so the arrow shrinks to a dot as wide as
    // the shaft.
    if (length <= 0.0f) return Circle(from.x, from.y, thickness * 0.5f);
    float ux = dx / length;
    float uy = dy / length;
    // The head's base lies `head` pixels back from the tip. From (50, 32) to (12, 32) with head 18
    // the base is at (30, 32), and the barbs lie 14.4 to either side of it, at y 17.6 and 46.4.
    Point base{to.x - ux * head, to.y - uy * head};
    // The shaft runs one pixel past the base into the head, so that no seam shows between the two
    // anti-aliased edges.
    Shape shaft = Segment(from, {base.x + ux, base.y + uy}, thickness);
    Shape tip = Polygon({{to.x, to.y}, {base.x - uy * head * 0.8f, base.y + ux * head * 0.8f},
                         {base.x + uy * head * 0.8f, base.y - ux * head * 0.8f}}, 1.0f);
    return Union(shaft, tip);
}

Shape DoubleArrow(Point centre, float halfLength, bool vertical, float thickness, float head) {
    Point a = vertical ? Point{centre.x, centre.y - halfLength} : Point{centre.x - halfLength, centre.y};
    Point b = vertical ? Point{centre.x, centre.y + halfLength} : Point{centre.x + halfLength, centre.y};
    // Both arrows start at the centre, so their shafts meet there and read as one line; halfLength
    // is measured from the centre to each tip.
    return Union(Arrow(centre, a, thickness, head), Arrow(centre, b, thickness, head));
}

// Bomb bricks: dark shell, orange rim, the blast's lines in warm yellow. `kind` is the name's digit.
void PaintBomb(Image& image, int kind) {
    Shape body = SquareBody();
    ShapePainter painter(image);
    painter.Fill(body, Paint::Vertical(Hex(0x4C5564), Hex(0x272C35), 0, kBrickSize));
    painter.Stroke(body, 3.2f, Paint::Vertical(Hex(0xFFB25C), Hex(0xF06A28), 0, kBrickSize));
    Paint mark = Paint::Vertical(Hex(0xFFE58A), Hex(0xFFA22E), 10, 68);
    Point centre{39, 39};
    // The marks by kind: 2 adds the vertical double arrow, 3 the horizontal one, 5 both, and 4
    // replaces the disc by a larger one with rays. With half length 26 the tips reach 13 and 65.
    Shape shape = Circle(39, 39, 7.5f);
    if (kind == 2 || kind == 5) shape = Union(shape, DoubleArrow(centre, 26, true, 6.5f, 11));
    if (kind == 3 || kind == 5) shape = Union(shape, DoubleArrow(centre, 26, false, 6.5f, 11));
    if (kind == 4) {
        shape = Circle(39, 39, 9.0f);
        for (int ray = 0; ray < 8; ++ray) {
            // Eight rays, 45 degrees apart. Their round inner ends reach radius 12.25, which
            // leaves a gap of about 3 pixels round the disc of radius 9.
            shape = Union(shape, Segment(OnCircle(39, 39, 15, ray * 45.0f), OnCircle(39, 39, 26, ray * 45.0f), 5.5f));
        }
    }
    // The same shape grown by 1.5 pixels goes first, so that only a dark outline remains once the
    // bright mark covers its middle.
    painter.Fill(Inset(shape, -1.5f), Paint::Flat(Hex(0x1A1D22, 0.6f)));
    painter.Fill(shape, mark);
}

// Pick-ups on the board: a glowing ring and a white sign.
void PaintItem(Image& image, std::uint32_t ringColour, const Shape& sign) {
    // Everything is laid out for a picture of 44 pixels centred on (22, 22), and the sign has to
    // use the same coordinates. The faint disc comes first, then the ring from radius 16.4 to
    // 19.6, the sign's shadow and the sign.
    ShapePainter painter(image);
    Rgba ring = Hex(ringColour);
    painter.Fill(Circle(22, 22, 19.5f), Paint::Flat(WithAlpha(ring, 0.22f)));
    painter.Fill(Ring(22, 22, 18, 3.2f), Paint::Vertical(Shade(ring, 0.35f), ring, 2, 42));
    painter.Fill(Inset(sign, -1.2f), Paint::Flat(WithAlpha(Shade(ring, -0.5f), 0.55f)));
    painter.Fill(sign, Paint::Flat(White()));
}

Shape SpreadSign() {
    Point from{22, 29};
    Shape sign = Arrow(from, {22, 11}, 3.6f, 6.5f);
    // With -90 pointing up, -140 and -40 lean 50 degrees to the left and to the right of the
    // middle arrow.
    sign = Union(sign, Arrow(from, OnCircle(22, 29, 17, -140), 3.6f, 6.5f));
    return Union(sign, Arrow(from, OnCircle(22, 29, 17, -40), 3.6f, 6.5f));
}

// Two arrows chasing round the centre: the brick that turns each turn.
Shape TurnArrows() {
    // Two arcs of 120 degrees leave two gaps of 60, and the arrowheads below need that room.
    Shape arrows = Arc(39, 39, 16, 5, 200, 320);
    arrows = Union(arrows, Arc(39, 39, 16, 5, 20, 140));
    for (float end : {320.0f, 140.0f}) {
        // Each head starts at the clockwise end of its arc and points 18 degrees on into the gap.
        // Its base runs from radius 9 to 23, so it is 14 pixels wide against the arc's 5.
        Point tip = OnCircle(39, 39, 16, end + 18);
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
    if (open) {
        // The open form has a translucent fill and no gloss, so that what is drawn behind it shows
        // through; the wider rim alone marks its outline.
        painter.Fill(body, Paint::Flat(WithAlpha(colour, 0.30f)));
        painter.Stroke(body, 4.5f, Paint::Vertical(Shade(colour, 0.3f), colour, 0, kBrickSize));
    } else {
        PaintBody(image, body, Shade(colour, -0.08f));
    }
    // The frame has to come before the arrows, which are the topmost sign in all four forms.
    if (fixed) PaintFixedFrame(image, body, false);
    painter.Fill(Inset(TurnArrows(), -1.2f), Paint::Flat(Hex(0x2A1550, 0.45f)));
    painter.Fill(TurnArrows(), Paint::Flat(White(open ? 0.95f : 1.0f)));
}

void PaintWarningBrick(Image& image) {
    Shape body = SquareBody();
    PaintBody(image, body, Hex(0xFF5252));
    ShapePainter painter(image);
    // Inset past the 2.5-pixel rim that PaintBody has drawn, so the stripes leave it clear.
    painter.Fill(Intersect(Inset(body, 4.0f), Stripes(14.0f, 5.0f)), Paint::Flat(White(0.16f)));
    // With its round ends the bar reaches down to y 47.75 and the dot starts at 51.5, so a gap
    // stays between them.
    Shape mark = Union(Segment({39, 20}, {39, 44}, 7.5f), Circle(39, 56, 4.5f));
    painter.Fill(mark, Paint::Flat(White()));
}

constexpr std::array<std::uint32_t, 6> kSkinColours = {0xF4F6FA, 0x4FC3F7, 0x7BD66A, 0xFFC93A, 0xFF7FAF, 0xB48CFF};
// Indexed by count minus 2, for counts of 2 to 5, because a single ball has no core.
constexpr std::array<std::uint32_t, 4> kCountColours = {0x2F8CFF, 0x2DBE6C, 0xFF9A1F, 0xE8404A};

// A ball: the skin's colour outside; from two carried balls on, a core whose colour and size grow
// with the count.
void PaintBall(Image& image, int skin, int count) {
    ShapePainter painter(image);
    Rgba colour = Hex(kSkinColours[skin]);
    Shape ball = Circle(20, 20, 18.5f);
    painter.Fill(ball, Paint::Vertical(Shade(colour, 0.4f), Shade(colour, -0.12f), 2, 38));
    painter.Stroke(ball, 1.6f, Paint::Flat(Shade(colour, -0.5f)));
    // The core's radius is 7.7 for two balls and 12.5 for five, so it stays well inside the ball's
    // 18.5. A higher count would also need another entry in kCountColours.
    if (count >= 2) {
        Rgba core = Hex(kCountColours[count - 2]);
        Shape centre = Circle(20, 20, 4.5f + count * 1.6f);
        painter.Fill(centre, Paint::Vertical(Shade(core, 0.3f), Shade(core, -0.15f), 8, 32));
        painter.Stroke(centre, 1.2f, Paint::Flat(Shade(core, -0.45f)));
    }
    // Drawn last because it overlaps the core as well as the ball, and so makes both look like one
    // surface.
    painter.Fill(Circle(13.5f, 12.5f, 4.5f), Paint::Flat(White(0.7f)));
}

// A raised button: darker lip below a lighter face.
void PaintButton(Image& image, Rgba colour, bool circle) {
    ShapePainter painter(image);
    // The width is used for both directions, so the picture has to be square.
    const float size = static_cast<float>(image.Width());
    Shape lip = circle ? Circle(size / 2, size / 2, size / 2 - 2) : RoundedRect(2, 2, size - 4, size - 4, 26);
    // In both forms the face and the lip start at y 2, but the face ends at size - 8 and the lip
    // at size - 2. The 6 pixels of lip that remain below make the button look raised.
    Shape face = circle ? Circle(size / 2, size / 2 - 3, size / 2 - 5) : RoundedRect(2, 2, size - 4, size - 10, 26);
    painter.Fill(lip, Paint::Flat(Shade(colour, -0.38f)));
    painter.Fill(face, Paint::Vertical(Shade(colour, 0.28f), Shade(colour, -0.04f), 2, size - 8));
    painter.Stroke(face, 2.0f, Paint::Flat(WithAlpha(Shade(colour, 0.5f), 0.8f)));
    painter.Fill(Intersect(Inset(face, 6.0f), HalfPlane({0, size * 0.4f}, {0, -1})), Paint::Flat(White(0.2f)));
}

// A rounded panel piece: fill, rim and an optional fine inner line.
void PaintPanel(Image& image, float radius, Paint fill, Rgba rim, float rimWidth, float inset = 2.0f) {
    ShapePainter painter(image);
    // RoundedRect caps the radius at half the shorter side. A piece 24 high with inset 1 and
    // radius 11 therefore has fully round ends.
    Shape shape = RoundedRect(inset, inset, image.Width() - 2 * inset, image.Height() - 2 * inset, radius);
    painter.Fill(shape, fill);
    // A rim width of zero leaves the stroke out, and the rim colour is then not used.
    if (rimWidth > 0.0f) painter.Stroke(shape, rimWidth, Paint::Flat(rim));
}

// A word drawn with the Latin font, centred at (x, y).
void PaintWord(Image& image, FontSet* glyphs, const char* word, int size, float x, float y, Rgba colour) {
    // Without a font set or a usable font the word is left out and the picture keeps what has
    // already been painted.
    if (glyphs == nullptr) return;
    // The face is chosen by the digit 0, so the word should use characters which that face has.
    int face = glyphs->FaceFor(U'0');
    TTF_Font* font = glyphs->Font(face, size, 0);
    if (font == nullptr) return;
    // Only the alpha of the rendered text is read below, so it is drawn in white and `colour` is
    // applied by the paint.
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, word, SDL_Color{255, 255, 255, 255});
    if (rendered == nullptr) return;
    // Converted so that each pixel is one 32-bit value with its alpha in the top byte, as the loop
    // below reads it.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    // Released before the result of the conversion is tested, so that a failed conversion does not
    // leak it.
    SDL_FreeSurface(rendered);
    if (surface == nullptr) return;
    Image mask(surface->w, surface->h);
    for (int row = 0; row < surface->h; ++row) {
        // Rows are found by the pitch in bytes, which can be more than four times the width.
        const auto* pixels = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + row * surface->pitch);
        for (int column = 0; column < surface->w; ++column) mask.At(column, row).a = ((pixels[column] >> 24) & 0xFF) / 255.0f;
    }
    SDL_FreeSurface(surface);
    // The corner is rounded to whole pixels, as FillMask takes integers: a word 23 pixels wide
    // centred at 32 would start at 20.5 and starts at 21.
    ShapePainter(image).FillMask(mask, static_cast<int>(std::lround(x - mask.Width() / 2.0f)),
                                 static_cast<int>(std::lround(y - mask.Height() / 2.0f)), Paint::Flat(colour));
}

Shape Star(float centreX, float centreY, float outer, float inner) {
    std::vector<Point> corners;
    for (int point = 0; point < 10; ++point) {
        // Ten corners, 36 degrees apart from the top, alternate between the outer and the inner
        // radius. The rounding adds 1.5 pixels, so a star with outer radius 28 about y 34 has its
        // top at 4.5.
        corners.push_back(OnCircle(centreX, centreY, point % 2 == 0 ? outer : inner, -90.0f + point * 36.0f));
    }
    return Polygon(corners, 1.5f);
}

Shape Gear() {
    Shape gear = Circle(32, 32, 17);
    for (int tooth = 0; tooth < 8; ++tooth) {
        // Each tooth starts at radius 16, inside the disc of 17, so that the two join without a
        // seam.
        gear = Union(gear, Segment(OnCircle(32, 32, 16, tooth * 45.0f), OnCircle(32, 32, 24, tooth * 45.0f), 9));
    }
    return Subtract(gear, Circle(32, 32, 7.5f));
}

// Ends at x 36 with its rounding, which leaves the right side of the 64-pixel icon to the sound
// waves or the cross that IconTable adds.
Shape Speaker() { return Polygon({{12, 25}, {22, 25}, {34, 14}, {34, 50}, {22, 39}, {12, 39}}, 2.0f); }

Shape Cross(float centreX, float centreY, float half, float thickness) {
    return Union(Segment({centreX - half, centreY - half}, {centreX + half, centreY + half}, thickness),
                 Segment({centreX - half, centreY + half}, {centreX + half, centreY - half}, thickness));
}

Shape Plus(float centreX, float centreY, float half, float thickness) {
    return Union(Segment({centreX - half, centreY}, {centreX + half, centreY}, thickness),
                 Segment({centreX, centreY - half}, {centreX, centreY + half}, thickness));
}

// Icons are white so that a widget's colour tints them; the dark halo keeps them readable on light art.
void PaintIcon(Image& image, const Shape& shape) {
    // The gradient is fixed to y 4 to 60, the height of a 64-pixel icon. On a larger image the
    // paint holds its end colour, so whatever lies below y 60 is flat.
    ShapePainter painter(image);
    painter.Fill(Inset(shape, -2.0f), Paint::Flat(Hex(0x1B2030, 0.35f)));
    painter.Fill(shape, Paint::Vertical(White(), Hex(0xE6EAF2), 4, 60));
}

// Holds a function that makes the shape, not the shape itself, so building the table costs little
// and a shape is made only when it is painted.
struct IconRow {
    const char* name;
    std::function<Shape()> shape;
};

// The shapes use a 64-pixel grid centred on (32, 32), which PaintIconAt relies on when it places
// them. The table is returned by value and built anew on each call.
std::vector<IconRow> IconTable() {
    return {
        {"icon_pause", [] { return Union(RoundedRect(17, 14, 11, 36, 3), RoundedRect(36, 14, 11, 36, 3)); }},
        {"icon_play", [] { return Polygon({{22, 14}, {50, 32}, {22, 50}}, 3); }},
        {"icon_next", [] { return Union(Polygon({{12, 16}, {32, 32}, {12, 48}}, 2.5f), Polygon({{32, 16}, {52, 32}, {32, 48}}, 2.5f)); }},
        {"icon_back", [] { return Arrow({50, 32}, {12, 32}, 8, 18); }},
        {"icon_home", [] {
             // The door is cut from the walls before the roof is joined. It runs to y 54, past the
             // walls' bottom at 52, so it is open below.
             return Union(Polygon({{32, 10}, {54, 30}, {10, 30}}, 2), Subtract(RoundedRect(16, 28, 32, 24, 3), RoundedRect(27, 38, 10, 16, 2)));
         }},
        {"icon_replay", [] {
             return Union(Arc(32, 33, 16, 7, -60, 230), Polygon({OnCircle(32, 33, 7, -60), OnCircle(32, 33, 25, -60), OnCircle(32, 33, 16, -25)}, 1));
         }},
        {"icon_turn_cancel", [] {
             // The sweep may pass 360: 200 to 470 is 270 degrees and leaves a gap from 110 to 200.
             // The head sits at the start of the arc and points back into that gap, against the
             // clock, with its tip at 165.
             return Union(Arc(32, 34, 15, 7, 200, 470), Polygon({OnCircle(32, 34, 6, 200), OnCircle(32, 34, 24, 200), OnCircle(32, 34, 15, 165)}, 1));
         }},
        {"icon_settings", Gear},
        {"icon_sound_on", [] { return Union(Speaker(), Union(Arc(32, 32, 10, 4, -45, 45), Arc(32, 32, 18, 4, -50, 50))); }},
        {"icon_sound_off", [] { return Union(Speaker(), Cross(47, 32, 7, 4.5f)); }},
        {"icon_music", [] {
             return Union(Union(Circle(21, 46, 7), Circle(43, 42, 7)),
                          Union(Polygon({{26, 14}, {50, 10}, {50, 18}, {26, 22}}, 1), Union(Segment({26, 16}, {26, 46}, 4.5f), Segment({48, 12}, {48, 42}, 4.5f))));
         }},
        {"icon_close", [] { return Cross(32, 32, 14, 9); }},
        {"icon_check", [] { return Union(Segment({14, 33}, {27, 46}, 9), Segment({27, 46}, {51, 18}, 9)); }},
        {"icon_plus", [] { return Plus(32, 32, 17, 9); }},
        {"icon_lock", [] { return Union(Subtract(RoundedRect(14, 28, 36, 26, 5), Circle(32, 40, 4)), Arc(32, 26, 11, 6, 180, 360)); }},
        {"icon_thunder", [] { return Polygon({{36, 6}, {16, 36}, {30, 36}, {26, 58}, {48, 26}, {34, 26}}, 1.5f); }},
        {"icon_plus_ball", [] { return Union(Subtract(Circle(26, 38, 17), Circle(47, 17, 15)), Plus(47, 17, 9, 6)); }},
        {"icon_line_destroy", [] {
             return Union(RoundedRect(8, 28, 48, 8, 4), Union(Arrow({32, 26}, {32, 8}, 5, 9), Arrow({32, 38}, {32, 56}, 5, 9)));
         }},
        {"icon_speed", [] {
             // Each chevron is one polygon with a notch on its left. Polygon handles the inward
             // corner because it counts edge crossings; the second chevron is the first moved 20
             // pixels to the right.
             return Union(Polygon({{12, 16}, {30, 32}, {12, 48}, {12, 38}, {20, 32}, {12, 26}}, 1.5f),
                          Polygon({{32, 16}, {50, 32}, {32, 48}, {32, 38}, {40, 32}, {32, 26}}, 1.5f));
         }},
        {"icon_ranking", [] { return Union(RoundedRect(8, 30, 14, 24, 2), Union(RoundedRect(25, 16, 14, 38, 2), RoundedRect(42, 36, 14, 18, 2))); }},
        {"icon_shop", [] { return Union(Subtract(RoundedRect(12, 24, 40, 30, 5), Circle(32, 24, 0)), Arc(32, 24, 10, 5, 180, 360)); }},
        {"icon_mission", [] {
             // The text lines are holes, so the dark halo and the background show through them
             // instead of a second colour.
             return Subtract(RoundedRect(14, 10, 36, 44, 5),
                             Union(Union(RoundedRect(20, 20, 24, 4, 2), RoundedRect(20, 30, 24, 4, 2)), RoundedRect(20, 40, 16, 4, 2)));
         }},
        {"icon_ad", [] { return Subtract(RoundedRect(8, 14, 48, 36, 7), Polygon({{27, 23}, {41, 32}, {27, 41}}, 1)); }},
        {"icon_info", [] { return Subtract(Circle(32, 32, 22), Union(Segment({32, 29}, {32, 43}, 6), Circle(32, 21, 3.5f))); }},
        {"icon_gift", [] {
             // The ribbon is subtracted after the box and the bow are joined, so its vertical gap
             // also parts the two loops.
             return Subtract(Union(RoundedRect(12, 24, 40, 30, 4), Union(Circle(25, 20, 6), Circle(39, 20, 6))),
                             Union(RoundedRect(30, 20, 4, 36, 0), RoundedRect(10, 33, 44, 3, 0)));
         }},
    };
}

// One flag of the sheet, from a few classic patterns and colours chosen by the flag's number.
void PaintFlag(Image& cell, int index) {
    ShapePainter painter(cell);
    const float width = static_cast<float>(cell.Width());
    const float height = static_cast<float>(cell.Height());
    Shape field = RoundedRect(2, 2, width - 4, height - 4, 3);
    // This cell stands for no flag, so it gets a neutral striped plate and skips the generated
    // patterns.
    if (index == kNoFlagCell) {
        painter.Fill(field, Paint::Flat(Hex(0xC9CFD8)));
        painter.Fill(Intersect(Inset(field, 2), Stripes(6, 2)), Paint::Flat(White(0.45f)));
        painter.Stroke(field, 1.5f, Paint::Flat(Hex(0x8A93A0)));
        return;
    }
    static constexpr std::array<std::uint32_t, 9> kColours = {0xD52B1E, 0xFFFFFF, 0x0039A6, 0x009A44, 0xFCD116,
                                                              0x111111, 0xFF7F00, 0x5BB4E5, 0x8A1538};
    // The flag depends on nothing but its index, so a cell looks the same on every run. The
    // unsigned products wrap around, which is well defined.
    std::uint32_t hash = static_cast<std::uint32_t>(index) * 2654435761u + 0x9E3779B9u;
    // Each call advances the hash, so the order of the calls decides the flag. A call added or
    // moved before the pattern is chosen changes the look of existing flags.
    auto next = [&hash](std::uint32_t range) {
        hash ^= hash >> 15;
        hash *= 2246822519u;
        hash ^= hash >> 13;
        return hash % range;
    };
    // Neighbouring parts always differ in colour.
    std::uint32_t firstIndex = next(9);
    // The step is 1 to 8 modulo 9, so it can't land on the same index again: first 7 and a draw of
    // 3 give 11, which becomes 2.
    std::uint32_t secondIndex = (firstIndex + 1 + next(8)) % 9;
    std::uint32_t thirdIndex = (secondIndex + 1 + next(8)) % 9;
    Rgba first = Hex(kColours[firstIndex]);
    Rgba second = Hex(kColours[secondIndex]);
    Rgba third = Hex(kColours[thirdIndex]);
    // Stepped from the second colour because the star lies on the canton, which has that colour.
    Rgba emblem = Hex(kColours[(secondIndex + 1 + next(8)) % 9]);
    auto band = [&](float left, float top, float w, float h, Rgba colour) {
        // Cutting each band to the field keeps the flag's rounded corners and its 2-pixel margin,
        // even though the bands run to the cell's edges.
        painter.Fill(Intersect(field, RoundedRect(left, top, w, h, 0)), Paint::Flat(colour));
    };
    // The first colour covers the whole field, so each pattern paints only the parts that differ
    // from it.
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
            // The upright runs from 30 to 44 percent of the width, left of the middle, while the
            // crossbar from 42 to 58 percent of the height is centred.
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
    // The gloss and the outline follow the pattern, so that they cover every variant alike.
    painter.Fill(Intersect(field, HalfPlane({0, height * 0.45f}, {0, -1})), Paint::Flat(White(0.12f)));
    painter.Stroke(field, 1.0f, Paint::Flat(Hex(0x000000, 0.35f)));
}

// `shape` drawn `scale` times larger with its origin moved to (dx, dy).
Shape Scaled(Shape shape, float scale, float dx, float dy) {
    // The result is multiplied by the scale because coverage expects distances in image pixels. At
    // scale 0.5 a distance of 2 in the shape's own units is 1 pixel; without this, edges would
    // turn too soft or too hard.
    return [shape = std::move(shape), scale, dx, dy](float x, float y) { return shape((x - dx) / scale, (y - dy) / scale) * scale; };
}

Shape IconShape(std::string_view name) {
    // Builds the whole table to find one name, which is acceptable for painting a picture but not
    // for work done every frame. The star and carat icons aren't in it, because they have their
    // own painters.
    for (const IconRow& icon : IconTable()) {
        if (name == icon.name) return icon.shape();
    }
    // An unknown name gives a circle of no size: the caller still gets a shape it can call, where
    // an empty std::function would throw.
    return Circle(32, 32, 0);
}

// A 64-pixel icon centred on (centreX, centreY) at `size` pixels, with its dark halo.
void PaintIconAt(Image& image, std::string_view name, float centreX, float centreY, float size) {
    const float scale = size / 64.0f;
    // Moves the grid's centre (32, 32) onto the wanted point. At size 72 about (60, 56) the scale
    // is 1.125 and the origin lies at (24, 20). PaintIcon grows the halo after scaling, so it
    // stays 2 pixels wide at any size.
    PaintIcon(image, Scaled(IconShape(name), scale, centreX - 32.0f * scale, centreY - 32.0f * scale));
}

// The square item buttons of the bottom bar: a raised face with a white sign on it.
void PaintItemButton(Image& image, std::uint32_t colour, std::string_view icon) {
    PaintButton(image, Hex(colour), false);
    const float size = static_cast<float>(image.Width());
    // Raised by 4 pixels because the lip below lifts the face, whose middle is 3 pixels above that
    // of the picture.
    PaintIconAt(image, icon, size / 2, size / 2 - 4, size * 0.6f);
}

// A small round badge at the button's top right corner; `sign` is drawn for a badge of radius 18
// about the origin and scaled with the button.
void PaintCornerBadge(Image& image, std::uint32_t colour, const Shape& sign) {
    // Goes over a finished button, so it has to be called after the painter of that button.
    ShapePainter painter(image);
    const float size = static_cast<float>(image.Width());
    const float radius = size * 0.15f;
    // The badge ends 4 pixels from the top and right edges. On a picture of 120 its radius is 18
    // and its centre (98, 22), so the sign keeps its size; on one of 80 the radius is 12 and the
    // sign shrinks to two thirds.
    const float centre = size - radius - 4.0f;
    Shape badge = Circle(centre, radius + 4.0f, radius);
    painter.Fill(Inset(badge, -2.0f), Paint::Flat(Hex(0x1B2030, 0.35f)));
    painter.Fill(badge, Paint::Vertical(Shade(Hex(colour), 0.3f), Hex(colour), 4, 4 + 2 * radius));
    painter.Stroke(badge, 2.0f, Paint::Flat(White()));
    painter.Fill(Scaled(sign, radius / 18.0f, centre, radius + 4.0f), Paint::Flat(White()));
}

// The round buttons of the top bar: a glassy dark disc with a white sign.
void PaintRoundBarButton(Image& image, std::uint32_t colour, std::string_view icon) {
    ShapePainter painter(image);
    const float size = static_cast<float>(image.Width());
    const float centre = size / 2;
    Shape disc = Circle(centre, centre, centre - 3);
    painter.Fill(disc, Paint::Vertical(Shade(Hex(colour), 0.2f), Shade(Hex(colour), -0.25f), 3, size - 3));
    painter.Stroke(disc, 2.5f, Paint::Flat(WithAlpha(Shade(Hex(colour), 0.55f), 0.9f)));
    // The gloss starts 5 pixels in, inside the 2.5-pixel rim, and comes before the sign so that it
    // doesn't veil it.
    painter.Fill(Intersect(Inset(disc, 5.0f), HalfPlane({0, size * 0.42f}, {0, -1})), Paint::Flat(White(0.16f)));
    PaintIconAt(image, icon, centre, centre, size * 0.62f);
}

// Digits drawn with round strokes, so that the hit scores read without any font.
Shape DigitShape(int digit, float left, float top, float right, float bottom, float thickness) {
    const float middle = (top + bottom) * 0.5f;
    const float centre = (left + right) * 0.5f;
    auto line = [thickness](Point from, Point to) { return Segment(from, to, thickness); };
    // Two columns by three rows: the strokes join these six points, and their round ends close the
    // corners. Digits 1 and 7 also use the middle of the top or bottom edge.
    Point tl{left, top}, tr{right, top}, ml{left, middle}, mr{right, middle}, bl{left, bottom}, br{right, bottom};
    std::vector<std::pair<Point, Point>> strokes;
    switch (digit) {
        case 0: strokes = {{tl, tr}, {tr, br}, {br, bl}, {bl, tl}}; break;
        case 1: strokes = {{{centre, top}, {centre, bottom}}, {{left + 1.0f, top + 3.5f}, {centre, top}}}; break;
        case 2: strokes = {{tl, tr}, {tr, mr}, {mr, ml}, {ml, bl}, {bl, br}}; break;
        case 3: strokes = {{tl, tr}, {tr, br}, {ml, mr}, {bl, br}}; break;
        case 4: strokes = {{tl, ml}, {ml, mr}, {tr, br}}; break;
        case 5: strokes = {{tr, tl}, {tl, ml}, {ml, mr}, {mr, br}, {br, bl}}; break;
        case 6: strokes = {{tr, tl}, {tl, bl}, {bl, br}, {br, mr}, {mr, ml}}; break;
        case 7: strokes = {{tl, tr}, {tr, {centre, bottom}}}; break;
        case 8: strokes = {{tl, tr}, {tr, br}, {br, bl}, {bl, tl}, {ml, mr}}; break;
        // Draws the 9, and also any number outside 0 to 8.
        default: strokes = {{mr, ml}, {ml, tl}, {tl, tr}, {tr, br}, {br, bl}}; break;
    }
    // Every case fills in at least two strokes, so the first one can start the union without a
    // test for an empty list.
    Shape shape = line(strokes[0].first, strokes[0].second);
    for (std::size_t index = 1; index < strokes.size(); ++index) shape = Union(shape, line(strokes[index].first, strokes[index].second));
    return shape;
}

// White so that the hit's tier colour tints it; the dark rim keeps it readable over bright bricks.
void PaintDigit(Image& image, int digit) {
    ShapePainter painter(image);
    // The box from (5, 5) to (13, 21) leaves room for half the stroke and the rim, 1.8 pixels
    // each. The digit then covers 1.4 to 16.6 across and 1.4 to 24.6 down in a picture of 18 by
    // 26.
    Shape shape = DigitShape(digit, 5.0f, 5.0f, 13.0f, 21.0f, 3.6f);
    painter.Fill(Inset(shape, -1.8f), Paint::Flat(Hex(0x141826, 0.8f)));
    painter.Fill(shape, Paint::Vertical(White(), Hex(0xDDE3EE), 4, 22));
}

// A band across the bottom row of the board that warns the bricks are near the launch line.
void PaintWarningBand(Image& image) {
    ShapePainter painter(image);
    // Measured from the image, because the two boards use bands of different sizes with this one
    // painter.
    const float width = static_cast<float>(image.Width());
    const float height = static_cast<float>(image.Height());
    Shape band = RoundedRect(1, 1, width - 2, height - 2, 10);
    painter.Fill(band, Paint::Vertical(Hex(0xFF3B4E, 0.10f), Hex(0xFF3B4E, 0.34f), 0, height));
    painter.Fill(Intersect(Inset(band, 3.0f), Stripes(28.0f, 9.0f)), Paint::Flat(Hex(0xFF6A5A, 0.16f)));
    painter.Stroke(band, 2.5f, Paint::Flat(Hex(0xFF5A66, 0.85f)));
}

// The guide's beam: a bright core that fades to the sides, the same at every height so that the
// aim may stretch it to any length.
void PaintGuideBeam(Image& image) {
    const float width = static_cast<float>(image.Width());
    for (int row = 0; row < image.Height(); ++row) {
        for (int column = 0; column < image.Width(); ++column) {
            // 0 in the middle of the beam and 1 at its sides; the row plays no part in it.
            const float offset = std::fabs((column + 0.5f) - width / 2) / (width / 2);
            // Full up to an offset of 0.28 and gone at 0.40. In a picture 24 wide, column 16 has
            // offset 0.375 and a core of about 0.21.
            const float core = std::clamp((0.28f - offset) / 0.12f + 1.0f, 0.0f, 1.0f);
            const float glow = std::max(0.0f, 1.0f - offset) * 0.35f;
            // The strength is carried by the colour's alpha, with full coverage. The glow reaches
            // at most about 0.245, so it shows only where the core has faded.
            image.Blend(column, row, White(std::max(core, glow * glow * 2.0f)), 1.0f);
        }
    }
}

}  // namespace

// Returns the whole picture list in a fixed order without painting. `glyphs` may be null: the two
// line-removal badges then lack their numbers, and nothing else here uses it.
std::vector<SpriteRecipe> GameSpriteRecipes(FontSet* glyphs) {
    std::vector<SpriteRecipe> table;
    auto add = [&table](std::string name, int width, int height, SliceBorder border, std::function<void(Image&)> paint) {
        table.push_back({std::move(name), width, height, border, std::move(paint)});
    };

    // The tier is captured by value, since the painters run after this loop has ended. The ending
    // _1 selects the triangle and the part lock_ the fixed frame.
    for (int tier = 1; tier <= 8; ++tier) {
        std::string number = std::to_string(tier);
        add("brick_" + number, kBrickSize, kBrickSize, {}, [tier](Image& image) { PaintBrick(image, tier, false, false); });
        add("brick_" + number + "_1", kBrickSize, kBrickSize, {}, [tier](Image& image) { PaintBrick(image, tier, true, false); });
        add("brick_lock_" + number, kBrickSize, kBrickSize, {}, [tier](Image& image) { PaintBrick(image, tier, false, true); });
        add("brick_lock_" + number + "_1", kBrickSize, kBrickSize, {}, [tier](Image& image) { PaintBrick(image, tier, true, true); });
    }
    // Zero isn't a tier and would index before the start of kTierColours, so these two names have
    // a painter of their own.
    add("brick_lock_0", kBrickSize, kBrickSize, {}, [](Image& image) { PaintUnbreakable(image, false); });
    add("brick_lock_0_1", kBrickSize, kBrickSize, {}, [](Image& image) { PaintUnbreakable(image, true); });
    add("brick_warning", kBrickSize, kBrickSize, {}, PaintWarningBrick);
    for (int kind = 2; kind <= 5; ++kind) {
        add("brick_item_A_" + std::to_string(kind), kBrickSize, kBrickSize, {}, [kind](Image& image) { PaintBomb(image, kind); });
    }
    // The four numbers cover both choices: 1 and 2 are closed, 3 and 4 open, and the even ones
    // have the fixed frame.
    add("tool_brick_turn_1", kBrickSize, kBrickSize, {}, [](Image& image) { PaintTurnChange(image, false, false); });
    add("tool_brick_turn_2", kBrickSize, kBrickSize, {}, [](Image& image) { PaintTurnChange(image, false, true); });
    add("tool_brick_turn_3", kBrickSize, kBrickSize, {}, [](Image& image) { PaintTurnChange(image, true, false); });
    add("tool_brick_turn_4", kBrickSize, kBrickSize, {}, [](Image& image) { PaintTurnChange(image, true, true); });

    const std::uint32_t strikeRing = 0x4DD0E1;
    // The digits follow the bomb bricks for 2 (vertical), 3 (horizontal) and 5 (both); 4 is the
    // three-way spread here.
    add("brick_item_B_2", 44, 44, {}, [=](Image& image) { PaintItem(image, strikeRing, DoubleArrow({22, 22}, 13, true, 4, 7)); });
    add("brick_item_B_3", 44, 44, {}, [=](Image& image) { PaintItem(image, strikeRing, DoubleArrow({22, 22}, 13, false, 4, 7)); });
    add("brick_item_B_4", 44, 44, {}, [](Image& image) { PaintItem(image, 0xFFB74D, SpreadSign()); });
    add("brick_item_B_5", 44, 44, {}, [=](Image& image) {
        PaintItem(image, strikeRing, Union(DoubleArrow({22, 22}, 13, true, 4, 7), DoubleArrow({22, 22}, 13, false, 4, 7)));
    });
    add("item_plus1", 44, 44, {}, [](Image& image) { PaintItem(image, 0x66BB6A, Plus(22, 22, 9.5f, 5)); });

    // In the order of kSkinColours, because one loop index picks both the prefix and the colour:
    // ball_A_3 is skin 1 with three balls. A new skin needs an entry in both arrays and a higher
    // loop limit.
    const char* skins[] = {"", "A_", "B_", "C_", "D_", "E_"};
    for (int skin = 0; skin < 6; ++skin) {
        for (int count = 1; count <= 5; ++count) {
            add(std::string("ball_") + skins[skin] + std::to_string(count), 40, 40, {},
                [skin, count](Image& image) { PaintBall(image, skin, count); });
        }
    }

    // The rectangle reaches 4 pixels past the picture on each side, so no pixel falls on a
    // softened edge and all are fully opaque.
    add("white", 8, 8, {2, 2, 2, 2}, [](Image& image) { ShapePainter(image).Fill(RoundedRect(-4, -4, 16, 16, 0), Paint::Flat(White())); });
    // Effect pieces, white so that a particle's or an effect's colour tints them.
    add("fx_glow", 64, 64, {}, [](Image& image) { PaintGlow(image, 32.0f); });
    add("fx_spark", 16, 16, {}, [](Image& image) { PaintGlow(image, 8.0f); });
    add("fx_ring", 128, 128, {}, [](Image& image) {
        ShapePainter painter(image);
        // A faint ring 14 wide lies under a solid one 6 wide, which leaves 4 pixels of soft light
        // on each side. The outer edge is at radius 63, just inside the picture.
        painter.Fill(Ring(64, 64, 56, 14), Paint::Flat(White(0.35f)));
        painter.Fill(Ring(64, 64, 56, 6), Paint::Flat(White()));
    });
    add("fx_square", 16, 16, {}, [](Image& image) { ShapePainter(image).Fill(RoundedRect(1, 1, 14, 14, 2), Paint::Flat(White())); });
    add("fx_triangle", 16, 16, {}, [](Image& image) {
        ShapePainter(image).Fill(Polygon({{1, 15}, {15, 15}, {15, 1}}, 0.5f), Paint::Flat(White()));
    });
    add("guide_dot", 24, 24, {}, [](Image& image) {
        ShapePainter painter(image);
        painter.Fill(Circle(12, 12, 8), Paint::Flat(White(0.25f)));
        painter.Fill(Circle(12, 12, 5.5f), Paint::Flat(White()));
    });
    // The shading runs across the wall and is constant along it, so the part between the 24-pixel
    // ends can be stretched without a visible change. The top wall is the same with the directions
    // swapped.
    add("wall_side", 24, 96, {0, 24, 0, 24}, [](Image& image) {
        PaintPanel(image, 8, Paint::Horizontal(Hex(0x46527A), Hex(0x262D48), 2, 22), Hex(0x6E7BA6), 1.5f);
    });
    add("wall_top", 96, 24, {24, 0, 24, 0}, [](Image& image) {
        PaintPanel(image, 8, Paint::Vertical(Hex(0x46527A), Hex(0x262D48), 2, 22), Hex(0x6E7BA6), 1.5f);
    });
    // Inset 2 and radius 20 end the corner's curve at 22, inside the 24-pixel border, so
    // stretching the middle leaves the corners round. A larger radius needs a larger border.
    add("board_bg", 64, 64, {24, 24, 24, 24}, [](Image& image) {
        PaintPanel(image, 20, Paint::Vertical(Hex(0x1A2036, 0.94f), Hex(0x121626, 0.94f), 0, 64), Hex(0x323B5C), 2);
    });
    add("board_cover", 64, 64, {24, 24, 24, 24}, [](Image& image) {
        PaintPanel(image, 20, Paint::Flat(Hex(0x0C0F1A)), Hex(0x0C0F1A), 0);
    });

    struct Named {
        const char* name;
        std::uint32_t colour;
    };
    for (Named button : {Named{"blue", 0x3D8BFD}, Named{"green", 0x34C759}, Named{"yellow", 0xFFC531},
                         Named{"orange", 0xFF9A2E}, Named{"red", 0xFF5A4E}, Named{"purple", 0x9B6BF2},
                         Named{"grey", 0x9AA4B1}}) {
        // Converted here so that the painters hold just the colour, by value.
        Rgba colour = Hex(button.colour);
        add(std::string("button_") + button.name, 96, 96, {32, 32, 32, 32}, [colour](Image& image) { PaintButton(image, colour, false); });
        // The circle has no slice border, because stretching its middle would spoil its round
        // outline.
        add(std::string("button_circle_") + button.name, 96, 96, {}, [colour](Image& image) { PaintButton(image, colour, true); });
    }

    add("panel_popup", 128, 128, {48, 48, 48, 48}, [](Image& image) {
        PaintPanel(image, 36, Paint::Vertical(Hex(0xFFFBF3), Hex(0xFFF1DC), 0, 128), Hex(0xE3C79C), 5, 3);
        // The fine line lies 9 pixels inside the panel's edge and its radius is 9 less, 27 against
        // 36, so the two curves stay parallel.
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
        // Only a stroke, so the middle stays open, and white so that it can be tinted.
        ShapePainter(image).Stroke(RoundedRect(2, 2, 92, 92, 26), 4, Paint::Flat(White()));
    });
    add("gauge_bg", 64, 24, {12, 11, 12, 11}, [](Image& image) {
        PaintPanel(image, 11, Paint::Flat(Hex(0x0D1020, 0.72f)), Hex(0x3A4468), 1.5f, 1);
    });
    add("gauge_fill", 64, 24, {12, 11, 12, 11}, [](Image& image) {
        // Inset 3 against the background's 1: at equal size the fill sits 2 pixels inside the
        // gauge. The radius 9 is half of its height of 18, which makes the ends round.
        PaintPanel(image, 9, Paint::Vertical(Hex(0xFFE27A), Hex(0xFFA81F), 3, 21), Hex(0xE08A10), 1.2f, 3);
        ShapePainter(image).Fill(RoundedRect(8, 6, 48, 4, 2), Paint::Flat(White(0.45f)));
    });

    add("icon_star", 64, 64, {}, [](Image& image) {
        ShapePainter painter(image);
        painter.Fill(Star(32, 34, 28, 12.5f), Paint::Vertical(Hex(0xFFE77A), Hex(0xFFAA1C), 6, 60));
        painter.Stroke(Star(32, 34, 28, 12.5f), 2.2f, Paint::Flat(Hex(0xD9800B)));
        // The shine is a smaller star cut off below y 30, so it keeps clear of the outline.
        painter.Fill(Intersect(Star(32, 34, 22, 9), HalfPlane({0, 30}, {0, -1})), Paint::Flat(White(0.3f)));
    });
    add("icon_star_empty", 64, 64, {}, [](Image& image) {
        ShapePainter painter(image);
        painter.Fill(Star(32, 34, 28, 12.5f), Paint::Flat(Hex(0x2A3148, 0.55f)));
        painter.Stroke(Star(32, 34, 28, 12.5f), 2.2f, Paint::Flat(Hex(0x6B7596, 0.8f)));
    });
    add("icon_carat", 64, 64, {}, [](Image& image) {
        ShapePainter painter(image);
        Shape gem = Polygon({{20, 12}, {44, 12}, {56, 26}, {32, 54}, {8, 26}}, 1.5f);
        painter.Fill(gem, Paint::Vertical(Hex(0x9FF3FF), Hex(0x1FA9E6), 10, 54));
        // This facet shares the gem's upper corners and lightens its top; the outline follows last
        // and covers the facets' soft edges.
        painter.Fill(Polygon({{20, 12}, {44, 12}, {56, 26}, {8, 26}}, 1.5f), Paint::Flat(White(0.35f)));
        painter.Fill(Polygon({{22, 26}, {42, 26}, {32, 52}}), Paint::Flat(White(0.22f)));
        painter.Stroke(gem, 2.0f, Paint::Flat(Hex(0x127BB0)));
    });
    for (const IconRow& icon : IconTable()) {
        // Copied out because the table is a temporary that is gone when the painter runs.
        auto shape = icon.shape;
        add(icon.name, 64, 64, {}, [shape](Image& image) { PaintIcon(image, shape()); });
    }

    for (int lines : {20, 30}) {
        add("qelvo_ingames_line_remove_" + std::to_string(lines), 64, 36, {}, [glyphs, lines](Image& image) {
            PaintPanel(image, 16, Paint::Vertical(Hex(0xFF6B77), Hex(0xE83A4C), 0, 36), Hex(0xFFFFFF), 2.5f, 1);
            // Drawn after the panel, which would otherwise cover it.
            PaintWord(image, glyphs, std::to_string(lines).c_str(), 20, 32, 17.5f, White());
        });
    }
    add("qelvo_intitle_stage_bg_1", 112, 112, {40, 40, 40, 40}, [](Image& image) { PaintButton(image, Hex(0x4C8DFF), false); });
    add("qelvo_intitle_stage_bg_2", 112, 112, {40, 40, 40, 40}, [](Image& image) {
        PaintButton(image, Hex(0xFFB020), false);
        // Traces the button's face again, since PaintButton gives it this same rectangle and
        // radius at size 112: 108 wide and 102 high, leaving the lip free.
        ShapePainter(image).Stroke(RoundedRect(2, 2, 108, 102, 26), 3.5f, Paint::Flat(White(0.9f)));
    });
    for (int tab = 1; tab <= 2; ++tab) {
        add("qelvo_mission_tap_" + std::to_string(tab) + "_line", 480, 8, {}, [tab](Image& image) {
            ShapePainter painter(image);
            painter.Fill(RoundedRect(0, 1, 480, 6, 3), Paint::Flat(White(0.25f)));
            // For tab 1 the bright half is the right one, 240 to 480; for tab 2 it is the left
            // one, 0 to 240.
            float left = tab == 1 ? 240.0f : 0.0f;
            painter.Fill(RoundedRect(left, 0, 240, 8, 4), Paint::Vertical(Hex(0xFFD54A), Hex(0xFFAE1A), 0, 8));
        });
    }
    struct Bar {
        const char* name;
        std::uint32_t top;
        std::uint32_t bottom;
        std::uint32_t rim;
    };
    for (Bar bar : {Bar{"qelvo_ranking_bar_1", 0xFFDC7A, 0xF2A93B, 0xD08A20}, Bar{"qelvo_ranking_bar_2", 0xEEF2F8, 0xB5C0CF, 0x8E9AAB},
                    Bar{"qelvo_ranking_bar_4", 0xFFFFFF, 0xEEF1F6, 0xD4DAE4}}) {
        add(bar.name, 160, 80, {36, 36, 36, 36}, [bar](Image& image) {
            PaintPanel(image, 24, Paint::Vertical(Hex(bar.top), Hex(bar.bottom), 0, 80), Hex(bar.rim), 2.5f);
        });
    }

    // The game screen: board, top bar, bottom bar, launcher badges and the hit scores.
    add("qelvo_ingame_board", 96, 96, {32, 32, 32, 32}, [](Image& image) {
        PaintPanel(image, 26, Paint::Vertical(Hex(0x161B2E), Hex(0x10131F), 0, 96), Hex(0x2A3252), 2, 1);
        // Four pixels further in than the panel's edge with a radius 4 smaller, so the corners
        // stay parallel.
        ShapePainter(image).Stroke(RoundedRect(5, 5, 86, 86, 22), 1.2f, Paint::Flat(Hex(0x1E2440)));
    });
    // Drawn over the board with the fixed blocks: a frame only, so that every brick shows through.
    add("qelvo_ingame_wallboard", 96, 96, {32, 32, 32, 32}, [](Image& image) {
        ShapePainter painter(image);
        painter.Stroke(RoundedRect(1, 1, 94, 94, 26), 3.0f, Paint::Vertical(Hex(0x5A6BA8), Hex(0x37416C), 0, 96));
        // Starts at 4, where the 3-pixel frame that begins at 1 ends, and its radius is smaller by
        // the same 3, so no gap shows between them.
        painter.Stroke(RoundedRect(4, 4, 88, 88, 23), 3.0f, Paint::Flat(Hex(0x0A0D18, 0.35f)));
    });
    // Nine cells of 78 pixels make 702, and eleven of 64 make 704, so each band spans a full row
    // of its board.
    add("qelvo_ingame_warning_9", 702, 78, {}, PaintWarningBand);
    add("qelvo_ingame_warning_11", 704, 64, {}, PaintWarningBand);
    add("qelvo_ingame_aim_dot", 24, 24, {}, PaintGuideBeam);
    // The painter does nothing, so the name has a picture that is left just as the image was
    // created.
    add("qelvo_blank", 8, 8, {}, [](Image&) {});
    add("qelvo_black", 8, 8, {2, 2, 2, 2}, [](Image& image) {
        ShapePainter(image).Fill(RoundedRect(-4, -4, 16, 16, 0), Paint::Flat(Hex(0x000000)));
    });
    add("qelvo_popup_bg", 500, 120, {}, [](Image& image) {
        PaintPanel(image, 30, Paint::Vertical(Hex(0x2A1E36, 0.94f), Hex(0x1A1326, 0.94f), 0, 120), Hex(0xFF5A66), 3.5f, 3);
        ShapePainter(image).Stroke(RoundedRect(10, 10, 480, 100, 22), 1.2f, Paint::Flat(Hex(0xFF8A80, 0.45f)));
    });

    add("qelvo_ingame_btn_pause", 80, 80, {}, [](Image& image) { PaintRoundBarButton(image, 0x3A4570, "icon_pause"); });
    add("qelvo_ingame_btn_shop", 80, 80, {}, [](Image& image) {
        PaintRoundBarButton(image, 0x2FA65A, "icon_shop");
        // The sign is given for a badge of radius 18; on this 80-pixel button it is drawn at two
        // thirds, so the plus has arms of 4 pixels.
        PaintCornerBadge(image, 0xFF9A2E, Plus(0, 0, 6, 3.5f));
    });
    // A star of the top bar reached (on) and still to reach (off).
    add("qelvo_ingame_star_off", 32, 32, {}, [](Image& image) {
        ShapePainter painter(image);
        // Half the measurements of the 64-pixel star, so both sizes have nearly the same form. The
        // on and off pictures share this outline and can replace each other without a shift.
        painter.Fill(Star(16, 17, 14, 6.3f), Paint::Flat(Hex(0x2A3148, 0.55f)));
        painter.Stroke(Star(16, 17, 14, 6.3f), 1.4f, Paint::Flat(Hex(0x6B7596, 0.8f)));
    });
    add("qelvo_ingame_star_on", 32, 32, {}, [](Image& image) {
        ShapePainter painter(image);
        painter.Fill(Star(16, 17, 14, 6.3f), Paint::Vertical(Hex(0xFFE77A), Hex(0xFFAA1C), 3, 30));
        painter.Stroke(Star(16, 17, 14, 6.3f), 1.4f, Paint::Flat(Hex(0xD9800B)));
        painter.Fill(Intersect(Star(16, 17, 11, 4.5f), HalfPlane({0, 15}, {0, -1})), Paint::Flat(White(0.3f)));
    });
    add("qelvo_ingame_star_gage", 48, 16, {8, 7, 8, 7}, [](Image& image) {
        PaintPanel(image, 7, Paint::Vertical(Hex(0xFFE27A), Hex(0xFFA81F), 1, 15), Hex(0xE08A10), 1.2f, 1);
        ShapePainter(image).Fill(RoundedRect(6, 4, 36, 3, 1.5f), Paint::Flat(White(0.45f)));
    });
    add("qelvo_ingame_carat", 40, 40, {}, [](Image& image) {
        ShapePainter painter(image);
        Shape gem = Polygon({{13, 8}, {27, 8}, {35, 17}, {20, 34}, {5, 17}}, 1.0f);
        // A dark halo 1.5 pixels wide, which the larger carat icon lacks.
        painter.Fill(Inset(gem, -1.5f), Paint::Flat(Hex(0x0B1A2A, 0.45f)));
        painter.Fill(gem, Paint::Vertical(Hex(0x9FF3FF), Hex(0x1FA9E6), 7, 34));
        painter.Fill(Polygon({{13, 8}, {27, 8}, {35, 17}, {5, 17}}, 1.0f), Paint::Flat(White(0.35f)));
        painter.Stroke(gem, 1.4f, Paint::Flat(Hex(0x127BB0)));
    });

    add("qelvo_ingame_btn_ballplus", 120, 120, {}, [](Image& image) { PaintItemButton(image, 0x3D8BFD, "icon_plus_ball"); });
    // The three versions share one button and differ in the badge: none, a play triangle or a
    // check mark.
    add("qelvo_ingame_btn_ballplus_ad", 120, 120, {}, [](Image& image) {
        PaintItemButton(image, 0x3D8BFD, "icon_plus_ball");
        PaintCornerBadge(image, 0xFF5A4E, Polygon({{-4, -6}, {6, 0}, {-4, 6}}, 1.0f));
    });
    add("qelvo_ingame_btn_ballplus_get", 120, 120, {}, [](Image& image) {
        PaintItemButton(image, 0x3D8BFD, "icon_plus_ball");
        PaintCornerBadge(image, 0x34C759, Union(Segment({-7, 0}, {-2, 5}, 3.5f), Segment({-2, 5}, {7, -5}, 3.5f)));
    });
    add("qelvo_ingame_btn_damage", 120, 120, {}, [](Image& image) { PaintItemButton(image, 0xFF9A2E, "icon_thunder"); });
    add("qelvo_ingame_btn_removeline", 120, 120, {}, [](Image& image) { PaintItemButton(image, 0xFF5A4E, "icon_line_destroy"); });
    add("qelvo_ingame_btn_ballreturn", 120, 120, {}, [](Image& image) {
        PaintButton(image, Hex(0x34C759), false);
        // These coordinates are for the 120-pixel button itself, not the 64-pixel icon grid, so
        // the shape goes straight to PaintIcon without scaling.
        PaintIcon(image, Union(Arrow({60, 24}, {60, 72}, 10, 20), RoundedRect(30, 80, 60, 9, 4.5f)));
    });
    // Has no sign of its own; the turning arrow is the separate picture that follows.
    add("qelvo_ingame_btn_ballreset", 120, 120, {}, [](Image& image) { PaintButton(image, Hex(0x9B6BF2), false); });
    add("qelvo_ingame_ballreset_icon", 80, 80, {}, [](Image& image) { PaintIconAt(image, "icon_replay", 40, 38, 72); });
    add("qelvo_ingame_btn_cover", 120, 120, {}, [](Image& image) {
        // The same rectangle and radius as the lip of a 120-pixel button, so it dims the whole
        // button and nothing beyond it.
        ShapePainter(image).Fill(RoundedRect(2, 2, 116, 116, 26), Paint::Flat(Hex(0x0C0F1A, 0.6f)));
    });
    add("qelvo_ingame_line_fx", 120, 20, {}, [](Image& image) {
        ShapePainter painter(image);
        painter.Fill(RoundedRect(2, 4, 116, 12, 6), Paint::Flat(Hex(0xFF6B77, 0.35f)));
        painter.Fill(RoundedRect(6, 8, 108, 4, 2), Paint::Flat(White(0.95f)));
    });
    // The fine-aim bar: a slot with arrows to either side.
    add("qelvo_ingame_bar_angle", 120, 60, {}, [](Image& image) {
        ShapePainter painter(image);
        // The radius is half the slot's height, which makes the ends round. The arrows, the track
        // and the knob are placed symmetrically about x 60, so a change on one side needs its
        // mirror on the other.
        Shape slot = RoundedRect(2, 8, 116, 44, 22);
        painter.Fill(slot, Paint::Vertical(Hex(0x2A3252, 0.95f), Hex(0x1A1F36, 0.95f), 8, 52));
        painter.Stroke(slot, 2.0f, Paint::Flat(Hex(0x5A6BA8)));
        Shape arrows = Union(Polygon({{14, 30}, {28, 20}, {28, 40}}, 1.5f), Polygon({{106, 30}, {92, 20}, {92, 40}}, 1.5f));
        painter.Fill(arrows, Paint::Flat(White(0.9f)));
        painter.Fill(RoundedRect(38, 27, 44, 6, 3), Paint::Flat(White(0.35f)));
        painter.Fill(Circle(60, 30, 7), Paint::Vertical(White(), Hex(0xC9D3E6), 23, 37));
    });

    add("qelvo_ingame_ballcount", 80, 36, {}, [](Image& image) {
        PaintPanel(image, 16, Paint::Flat(Hex(0x0D1020, 0.78f)), Hex(0x4A5686), 1.5f, 1);
    });
    add("qelvo_ingame_accel_arrow", 60, 60, {}, [](Image& image) {
        ShapePainter painter(image);
        Shape disc = Circle(30, 30, 27);
        painter.Fill(disc, Paint::Flat(Hex(0x0D1020, 0.75f)));
        painter.Stroke(disc, 2.0f, Paint::Flat(Hex(0xFFC531)));
        // At scale 0.6 the icon's centre lands at 11 + 19.2 = 30.2, close to the disc's centre.
        // Scaled is used directly because PaintIconAt would paint it white with a halo.
        painter.Fill(Scaled(IconShape("icon_speed"), 0.6f, 11, 11), Paint::Vertical(Hex(0xFFE27A), Hex(0xFFA81F), 14, 46));
    });
    add("qelvo_ingame_accel", 60, 60, {}, [](Image& image) {
        ShapePainter painter(image);
        painter.Fill(Circle(30, 30, 29), Paint::Flat(Hex(0xFFC531, 0.25f)));
        // This ring lies between radius 24.25 and 27.75, within the faint disc of radius 29, so a
        // little light shows outside it.
        painter.Fill(Ring(30, 30, 26, 3.5f), Paint::Flat(Hex(0xFFE27A)));
    });

    for (int digit = 0; digit <= 9; ++digit) {
        add("saga_stage_num_" + std::to_string(digit), 18, 26, {}, [digit](Image& image) { PaintDigit(image, digit); });
    }
    return table;
}

std::vector<SheetRecipe> GameSheetRecipes() {
    // PaintFlag reads the size from the cell it is given, but the star's radii, the margin and the
    // outline are fixed in pixels and don't follow a change of the cell.
    return {{"flag", 16, 16, 48, 32, PaintFlag}};
}

}  // namespace render
