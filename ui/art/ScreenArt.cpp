// The art of single screens (line removal badges, stage buttons, mission tabs, ranking bars) and of
// the game screen: board, top bar, bottom bar, launcher badges and the hit scores.

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/render/FontSet.h"
#include "ui/art/ArtFamilies.h"
#include "ui/art/ArtShapes.h"
#include "ui/art/IconArt.h"

namespace art {

using namespace render;
using namespace render::shapes;

namespace {

// A word drawn with the Latin font, centred at (x, y).
void PaintWord(Image& image, FontSet* glyphs, const char* word, int size, float x, float y, Rgba colour) {
    // Without a font set the word is left out and the rest of the picture stands. The later
    // failures end the same way, with nothing reported to the caller.
    if (glyphs == nullptr) return;
    // The face is chosen by the digit 0 alone and then used for the whole word, which suits the
    // numbers this is called with.
    int face = glyphs->FaceFor(U'0');
    TTF_Font* font = glyphs->Font(face, size, 0);
    if (font == nullptr) return;
    // The word is rendered in white because only its alpha is used; the wanted colour comes in
    // with FillMask.
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, word, SDL_Color{255, 255, 255, 255});
    if (rendered == nullptr) return;
    // The fixed format puts alpha in the top eight bits of each pixel, which the shift by 24 below
    // relies on. The conversion returns a new surface, so the first can be freed at once, even if
    // the conversion failed.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (surface == nullptr) return;
    Image mask(surface->w, surface->h);
    for (int row = 0; row < surface->h; ++row) {
        // The pitch is in bytes and may be more than four times the width, so the row is found by
        // bytes before the cast to pixels.
        const auto* pixels = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + row * surface->pitch);
        for (int column = 0; column < surface->w; ++column) mask.At(column, row).a = ((pixels[column] >> 24) & 0xFF) / 255.0f;
    }
    SDL_FreeSurface(surface);
    // The mask's top left corner is rounded to a whole pixel: a word 25 wide centred at 32 starts
    // at 19.5, which becomes 20.
    ShapePainter(image).FillMask(mask, static_cast<int>(std::lround(x - mask.Width() / 2.0f)),
                                 static_cast<int>(std::lround(y - mask.Height() / 2.0f)), Paint::Flat(colour));
}

// The square item buttons of the bottom bar: a raised face with a white sign on it.
void PaintItemButton(Image& image, std::uint32_t colour, std::string_view icon) {
    PaintButton(image, Hex(colour), false);
    const float size = static_cast<float>(image.Width());
    // The sign sits 4 pixels above the middle, in keeping with the raised face. On a 120 pixel
    // button it is 72 pixels large about (60, 56).
    PaintIconAt(image, icon, size / 2, size / 2 - 4, size * 0.6f);
}

// A small round badge at the button's top right corner; `sign` is drawn for a badge of radius 18
// about the origin and scaled with the button.
void PaintCornerBadge(Image& image, std::uint32_t colour, const Shape& sign) {
    // Call this after the button is painted, since the badge covers part of it. On 120 pixels the
    // radius is 18 and the centre (98, 22), so the sign keeps its size; on 80 pixels the radius is
    // 12 and the sign shrinks to two thirds.
    ShapePainter painter(image);
    const float size = static_cast<float>(image.Width());
    const float radius = size * 0.15f;
    const float centre = size - radius - 4.0f;
    Shape badge = Circle(centre, radius + 4.0f, radius);
    // The dark ring, 2 pixels larger than the badge, parts its white rim from the button's face.
    painter.Fill(Inset(badge, -2.0f), Paint::Flat(Hex(0x1B2030, 0.35f)));
    painter.Fill(badge, Paint::Vertical(Shade(Hex(colour), 0.3f), Hex(colour), 4, 4 + 2 * radius));
    painter.Stroke(badge, 2.0f, Paint::Flat(White()));
    painter.Fill(Scaled(sign, radius / 18.0f, centre, radius + 4.0f), Paint::Flat(White()));
}

// The round buttons of the top bar: a glassy dark disc with a white sign.
void PaintRoundBarButton(Image& image, std::uint32_t colour, std::string_view icon) {
    ShapePainter painter(image);
    // The width serves for both directions, so the picture must be square.
    const float size = static_cast<float>(image.Width());
    const float centre = size / 2;
    Shape disc = Circle(centre, centre, centre - 3);
    painter.Fill(disc, Paint::Vertical(Shade(Hex(colour), 0.2f), Shade(Hex(colour), -0.25f), 3, size - 3));
    painter.Stroke(disc, 2.5f, Paint::Flat(WithAlpha(Shade(Hex(colour), 0.55f), 0.9f)));
    // The gloss stays 5 pixels inside the disc and ends at 0.42 of the height, so the lower part
    // keeps its darker shade.
    painter.Fill(Intersect(Inset(disc, 5.0f), HalfPlane({0, size * 0.42f}, {0, -1})), Paint::Flat(White(0.16f)));
    PaintIconAt(image, icon, centre, centre, size * 0.62f);
}

// Digits drawn with round strokes, so that the hit scores read without any font.
Shape DigitShape(int digit, float left, float top, float right, float bottom, float thickness) {
    const float middle = (top + bottom) * 0.5f;
    const float centre = (left + right) * 0.5f;
    auto line = [thickness](Point from, Point to) { return Segment(from, to, thickness); };
    // Six points, the corners and the middles of both sides, are enough for nearly every digit, as
    // on a seven-segment display. Only 1 and 7 also use the centre line.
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
        // This is the 9. Any number outside 0 to 8 lands here too, so callers pass single digits.
        default: strokes = {{mr, ml}, {ml, tl}, {tl, tr}, {tr, br}, {br, bl}}; break;
    }
    // Every case gives at least two strokes, so the first one is always there to start the union
    // with.
    Shape shape = line(strokes[0].first, strokes[0].second);
    for (std::size_t index = 1; index < strokes.size(); ++index) shape = Union(shape, line(strokes[index].first, strokes[index].second));
    return shape;
}

// White so that the hit's tier colour tints it; the dark rim keeps it readable over bright bricks.
void PaintDigit(Image& image, int digit) {
    ShapePainter painter(image);
    // The strokes reach 1.8 pixels past this box and the dark rim another 1.8. With the box 5
    // pixels from each edge of the 18 by 26 picture, 1.4 pixels stay free all round.
    Shape shape = DigitShape(digit, 5.0f, 5.0f, 13.0f, 21.0f, 3.6f);
    painter.Fill(Inset(shape, -1.8f), Paint::Flat(Hex(0x141826, 0.8f)));
    painter.Fill(shape, Paint::Vertical(White(), Hex(0xDDE3EE), 4, 22));
}

// A band across the bottom row of the board that warns the bricks are near the launch line.
void PaintWarningBand(Image& image) {
    ShapePainter painter(image);
    // The size comes from the image because one painter serves both board widths, whose bands
    // differ in height.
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
            // The half pixel measures from the column's centre, so the left and right halves
            // mirror each other. The offset is near 0 in the middle and near 1 at the sides.
            const float offset = std::fabs((column + 0.5f) - width / 2) / (width / 2);
            // The core is full up to an offset of 0.28 and falls to nothing at 0.40, which gives
            // the bright line a soft edge.
            const float core = std::clamp((0.28f - offset) / 0.12f + 1.0f, 0.0f, 1.0f);
            // The glow is squared where it is used, so it drops quickly: about 0.245 in the middle
            // and 0.06 halfway to the side.
            const float glow = std::max(0.0f, 1.0f - offset) * 0.35f;
            // The larger of the two is taken and not their sum, so the alpha never passes 1 and
            // the core stays even.
            image.Blend(column, row, White(std::max(core, glow * glow * 2.0f)), 1.0f);
        }
    }
}

}  // namespace

// The badge recipes keep a copy of the glyphs pointer and not of the fonts, so a font set given
// here must still be alive when those badges are painted. A null pointer is allowed and gives
// badges without their number.
void AddScreenArt(RecipeTable& add, FontSet* glyphs) {
    for (int lines : {20, 30}) {
        add("qelvo_ingames_line_remove_" + std::to_string(lines), 64, 36, {}, [glyphs, lines](Image& image) {
            PaintPanel(image, 16, Paint::Vertical(Hex(0xFF6B77), Hex(0xE83A4C), 0, 36), Hex(0xFFFFFF), 2.5f, 1);
            PaintWord(image, glyphs, std::to_string(lines).c_str(), 20, 32, 17.5f, White());
        });
    }
    for (int tab = 1; tab <= 2; ++tab) {
        add("qelvo_mission_tap_" + std::to_string(tab) + "_line", 480, 8, {}, [tab](Image& image) {
            ShapePainter painter(image);
            painter.Fill(RoundedRect(0, 1, 480, 6, 3), Paint::Flat(White(0.25f)));
            // The lit half is on the right for tab 1 and on the left for tab 2, over a faint line
            // across the full width.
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
    // The three bars differ only in colour, so they share one painter. The 36 pixel margins clear
    // the corner radius of 24.
    for (Bar bar : {Bar{"qelvo_ranking_bar_1", 0xFFDC7A, 0xF2A93B, 0xD08A20}, Bar{"qelvo_ranking_bar_2", 0xEEF2F8, 0xB5C0CF, 0x8E9AAB},
                    Bar{"qelvo_ranking_bar_4", 0xFFFFFF, 0xEEF1F6, 0xD4DAE4}}) {
        add(bar.name, 160, 80, {36, 36, 36, 36}, [bar](Image& image) {
            PaintPanel(image, 24, Paint::Vertical(Hex(bar.top), Hex(bar.bottom), 0, 80), Hex(bar.rim), 2.5f);
        });
    }

    // The game screen: board, top bar, bottom bar, launcher badges and the hit scores.
    add("qelvo_ingame_board", 96, 96, {32, 32, 32, 32}, [](Image& image) {
        PaintPanel(image, 26, Paint::Vertical(Hex(0x161B2E), Hex(0x10131F), 0, 96), Hex(0x2A3252), 2, 1);
        // This faint second line runs inside the rim with a smaller radius, so that the two curves
        // stay even at the corners.
        ShapePainter(image).Stroke(RoundedRect(5, 5, 86, 86, 22), 1.2f, Paint::Flat(Hex(0x1E2440)));
    });
    // Drawn over the board with the fixed blocks: a frame only, so that every brick shows through.
    add("qelvo_ingame_wallboard", 96, 96, {32, 32, 32, 32}, [](Image& image) {
        ShapePainter painter(image);
        painter.Stroke(RoundedRect(1, 1, 94, 94, 26), 3.0f, Paint::Vertical(Hex(0x5A6BA8), Hex(0x37416C), 0, 96));
        painter.Stroke(RoundedRect(4, 4, 88, 88, 23), 3.0f, Paint::Flat(Hex(0x0A0D18, 0.35f)));
    });
    // Each band is one row of cells: 9 columns of 78 make 702, and 11 columns of 64 make 704.
    add("qelvo_ingame_warning_9", 702, 78, {}, PaintWarningBand);
    add("qelvo_ingame_warning_11", 704, 64, {}, PaintWarningBand);
    add("qelvo_ingame_aim_dot", 24, 24, {}, PaintGuideBeam);
    // The recipe paints nothing, so the name exists and the image stays as it was handed over.
    add("qelvo_blank", 8, 8, {}, [](Image&) {});
    add("qelvo_black", 8, 8, {2, 2, 2, 2}, [](Image& image) {
        // The rectangle goes 4 pixels past every edge, so no softened edge pixel falls inside the
        // picture and the black is solid to the border.
        ShapePainter(image).Fill(RoundedRect(-4, -4, 16, 16, 0), Paint::Flat(Hex(0x000000)));
    });
    add("qelvo_popup_bg", 500, 120, {}, [](Image& image) {
        PaintPanel(image, 30, Paint::Vertical(Hex(0x2A1E36, 0.94f), Hex(0x1A1326, 0.94f), 0, 120), Hex(0xFF5A66), 3.5f, 3);
        ShapePainter(image).Stroke(RoundedRect(10, 10, 480, 100, 22), 1.2f, Paint::Flat(Hex(0xFF8A80, 0.45f)));
    });

    add("qelvo_ingame_btn_pause", 80, 80, {}, [](Image& image) { PaintRoundBarButton(image, 0x3A4570, "icon_pause"); });
    add("qelvo_ingame_btn_shop", 80, 80, {}, [](Image& image) {
        PaintRoundBarButton(image, 0x2FA65A, "icon_shop");
        // The plus is drawn about the origin, as the badge painter expects, and comes out at two
        // thirds on this 80 pixel button.
        PaintCornerBadge(image, 0xFF9A2E, Plus(0, 0, 6, 3.5f));
    });
    // A star of the top bar reached (on) and still to reach (off).
    add("qelvo_ingame_star_off", 32, 32, {}, [](Image& image) {
        ShapePainter painter(image);
        painter.Fill(Star(16, 17, 14, 6.3f), Paint::Flat(Hex(0x2A3148, 0.55f)));
        painter.Stroke(Star(16, 17, 14, 6.3f), 1.4f, Paint::Flat(Hex(0x6B7596, 0.8f)));
    });
    add("qelvo_ingame_star_on", 32, 32, {}, [](Image& image) {
        ShapePainter painter(image);
        // The outline is the same as the unlit star's, so nothing shifts when one picture takes
        // the other's place.
        painter.Fill(Star(16, 17, 14, 6.3f), Paint::Vertical(Hex(0xFFE77A), Hex(0xFFAA1C), 3, 30));
        painter.Stroke(Star(16, 17, 14, 6.3f), 1.4f, Paint::Flat(Hex(0xD9800B)));
        // A smaller star cut off at y = 15 gives the gloss, which keeps it clear of the outline.
        painter.Fill(Intersect(Star(16, 17, 11, 4.5f), HalfPlane({0, 15}, {0, -1})), Paint::Flat(White(0.3f)));
    });
    add("qelvo_ingame_star_gage", 48, 16, {8, 7, 8, 7}, [](Image& image) {
        PaintPanel(image, 7, Paint::Vertical(Hex(0xFFE27A), Hex(0xFFA81F), 1, 15), Hex(0xE08A10), 1.2f, 1);
        ShapePainter(image).Fill(RoundedRect(6, 4, 36, 3, 1.5f), Paint::Flat(White(0.45f)));
    });
    add("qelvo_ingame_carat", 40, 40, {}, [](Image& image) {
        ShapePainter painter(image);
        Shape gem = Polygon({{13, 8}, {27, 8}, {35, 17}, {20, 34}, {5, 17}}, 1.0f);
        painter.Fill(Inset(gem, -1.5f), Paint::Flat(Hex(0x0B1A2A, 0.45f)));
        painter.Fill(gem, Paint::Vertical(Hex(0x9FF3FF), Hex(0x1FA9E6), 7, 34));
        // The gem's top four points make its upper facet, ending at y = 17 where the gem is
        // widest. The outline comes last and covers the facet's edges.
        painter.Fill(Polygon({{13, 8}, {27, 8}, {35, 17}, {5, 17}}, 1.0f), Paint::Flat(White(0.35f)));
        painter.Stroke(gem, 1.4f, Paint::Flat(Hex(0x127BB0)));
    });

    add("qelvo_ingame_btn_ballplus", 120, 120, {}, [](Image& image) { PaintItemButton(image, 0x3D8BFD, "icon_plus_ball"); });
    add("qelvo_ingame_btn_ballplus_ad", 120, 120, {}, [](Image& image) {
        PaintItemButton(image, 0x3D8BFD, "icon_plus_ball");
        // The triangle's points lie around the origin; on a 120 pixel button the badge's scale is
        // 1, so they are drawn at this size.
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
        PaintIcon(image, Union(Arrow({60, 24}, {60, 72}, 10, 20), RoundedRect(30, 80, 60, 9, 4.5f)));
    });
    // This button is a bare face; its sign is the separate picture registered next, so the two can
    // be placed on their own.
    add("qelvo_ingame_btn_ballreset", 120, 120, {}, [](Image& image) { PaintButton(image, Hex(0x9B6BF2), false); });
    add("qelvo_ingame_ballreset_icon", 80, 80, {}, [](Image& image) { PaintIconAt(image, "icon_replay", 40, 38, 72); });
    add("qelvo_ingame_btn_cover", 120, 120, {}, [](Image& image) {
        // The half-clear dark sheet leaves the picture of a button under it visible but dimmed.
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
        Shape slot = RoundedRect(2, 8, 116, 44, 22);
        painter.Fill(slot, Paint::Vertical(Hex(0x2A3252, 0.95f), Hex(0x1A1F36, 0.95f), 8, 52));
        painter.Stroke(slot, 2.0f, Paint::Flat(Hex(0x5A6BA8)));
        // The arrows mirror each other about x = 60, the middle of the bar: 14 pairs with 106 and
        // 28 with 92. They share the height of 30 with the track and the knob.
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
        // At 0.6 the middle of a 64 pixel icon lands at 32 * 0.6 + 11 = 30.2, close to the disc's
        // centre at 30.
        painter.Fill(Scaled(IconShape("icon_speed"), 0.6f, 11, 11), Paint::Vertical(Hex(0xFFE27A), Hex(0xFFA81F), 14, 46));
    });
    add("qelvo_ingame_accel", 60, 60, {}, [](Image& image) {
        ShapePainter painter(image);
        painter.Fill(Circle(30, 30, 29), Paint::Flat(Hex(0xFFC531, 0.25f)));
        painter.Fill(Ring(30, 30, 26, 3.5f), Paint::Flat(Hex(0xFFE27A)));
    });

    for (int digit = 0; digit <= 9; ++digit) {
        // The digit ends the name, so a score is put together from one picture for each of its
        // digits.
        add("saga_stage_num_" + std::to_string(digit), 18, 26, {}, [digit](Image& image) { PaintDigit(image, digit); });
    }
}

}  // namespace art
