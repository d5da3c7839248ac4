// The stars, the carat and the white icons of the screens ("icon_*", 64 pixels).

#include <functional>
#include <vector>

#include "ui/art/ArtFamilies.h"
#include "ui/art/ArtShapes.h"
#include "ui/art/IconArt.h"

namespace art {

using namespace render;
using namespace render::shapes;

namespace {

// Eight teeth stand 45 degrees apart. Each starts at radius 16, inside the body's 17, so that it
// merges with the body, and the hole is cut from the finished union.
Shape Gear() {
    Shape gear = Circle(32, 32, 17);
    for (int tooth = 0; tooth < 8; ++tooth) {
        gear = Union(gear, Segment(OnCircle(32, 32, 16, tooth * 45.0f), OnCircle(32, 32, 24, tooth * 45.0f), 9));
    }
    return Subtract(gear, Circle(32, 32, 7.5f));
}

// The cone ends at x = 34, which leaves the right of the icon free for the sound waves or the
// cross.
Shape Speaker() { return Polygon({{12, 25}, {22, 25}, {34, 14}, {34, 50}, {22, 39}, {12, 39}}, 2.0f); }

// The shape is held as a function, so it is built only when an icon is asked for. The name is a
// bare pointer, which stays valid because the rows use string literals.
struct IconRow {
    const char* name;
    std::function<Shape()> shape;
};

// Each call builds the whole table anew. The shapes assume a 64-pixel square; other sizes go
// through PaintIconAt.
std::vector<IconRow> IconTable() {
    return {
        {"icon_pause", [] { return Union(RoundedRect(17, 14, 11, 36, 3), RoundedRect(36, 14, 11, 36, 3)); }},
        {"icon_play", [] { return Polygon({{22, 14}, {50, 32}, {22, 50}}, 3); }},
        {"icon_next", [] { return Union(Polygon({{12, 16}, {32, 32}, {12, 48}}, 2.5f), Polygon({{32, 16}, {52, 32}, {32, 48}}, 2.5f)); }},
        {"icon_back", [] { return Arrow({50, 32}, {12, 32}, 8, 18); }},
        {"icon_home", [] {
             return Union(Polygon({{32, 10}, {54, 30}, {10, 30}}, 2), Subtract(RoundedRect(16, 28, 32, 24, 3), RoundedRect(27, 38, 10, 16, 2)));
         }},
        {"icon_replay", [] {
             return Union(Arc(32, 33, 16, 7, -60, 230), Polygon({OnCircle(32, 33, 7, -60), OnCircle(32, 33, 25, -60), OnCircle(32, 33, 16, -25)}, 1));
         }},
        {"icon_turn_cancel", [] {
             // The arc runs from 200 degrees to 470, which is 110 after a full turn, leaving a gap
             // of 90. The head's base spans radii 6 to 24 around the arc's 15 at its start, and
             // the tip at 165 reaches into the gap, so the arrow turns anticlockwise.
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
             // The second chevron is the first moved 20 pixels right; change both together to keep
             // them alike.
             return Union(Polygon({{12, 16}, {30, 32}, {12, 48}, {12, 38}, {20, 32}, {12, 26}}, 1.5f),
                          Polygon({{32, 16}, {50, 32}, {32, 48}, {32, 38}, {40, 32}, {32, 26}}, 1.5f));
         }},
        {"icon_ranking", [] { return Union(RoundedRect(8, 30, 14, 24, 2), Union(RoundedRect(25, 16, 14, 38, 2), RoundedRect(42, 36, 14, 18, 2))); }},
        {"icon_shop", [] { return Union(Subtract(RoundedRect(12, 24, 40, 30, 5), Circle(32, 24, 0)), Arc(32, 24, 10, 5, 180, 360)); }},
        {"icon_mission", [] {
             // The lines of text are holes in the sheet, so whatever lies behind the icon shows
             // through them.
             return Subtract(RoundedRect(14, 10, 36, 44, 5),
                             Union(Union(RoundedRect(20, 20, 24, 4, 2), RoundedRect(20, 30, 24, 4, 2)), RoundedRect(20, 40, 16, 4, 2)));
         }},
        {"icon_ad", [] { return Subtract(RoundedRect(8, 14, 48, 36, 7), Polygon({{27, 23}, {41, 32}, {27, 41}}, 1)); }},
        {"icon_info", [] { return Subtract(Circle(32, 32, 22), Union(Segment({32, 29}, {32, 43}, 6), Circle(32, 21, 3.5f))); }},
        {"icon_gift", [] {
             // The ribbon is cut out. Its horizontal strip, from x = 10 to 54, is wider than the
             // box, so the cut goes through both sides.
             return Subtract(Union(RoundedRect(12, 24, 40, 30, 4), Union(Circle(25, 20, 6), Circle(39, 20, 6))),
                             Union(RoundedRect(30, 20, 4, 36, 0), RoundedRect(10, 33, 44, 3, 0)));
         }},
    };
}

}  // namespace

// Searches the table row by row and compares names by content. The stars and the carat are not in
// the table, because AddIconArt paints them in their own colours, so their names also end at the
// empty circle.
Shape IconShape(std::string_view name) {
    for (const IconRow& icon : IconTable()) {
        if (name == icon.name) return icon.shape();
    }
    return Circle(32, 32, 0);
}

void PaintIconAt(Image& image, std::string_view name, float centreX, float centreY, float size) {
    const float scale = size / 64.0f;
    // The offset puts the icon's middle, (32, 32), on the requested centre. For size 76 at (64,
    // 60) the scale is 1.1875 and 32 becomes 38, so the origin moves to (26, 22). The halo stays 2
    // pixels wide at any size, because Scaled returns distances in image pixels.
    PaintIcon(image, Scaled(IconShape(name), scale, centreX - 32.0f * scale, centreY - 32.0f * scale));
}

void AddIconArt(RecipeTable& add) {
    add("icon_star", 64, 64, {}, [](Image& image) {
        ShapePainter painter(image);
        // The centre is at 34 because a star reaches 28 pixels up but only about 22.7 down; it
        // then spans roughly 6 to 57.
        painter.Fill(Star(32, 34, 28, 12.5f), Paint::Vertical(Hex(0xFFE77A), Hex(0xFFAA1C), 6, 60));
        painter.Stroke(Star(32, 34, 28, 12.5f), 2.2f, Paint::Flat(Hex(0xD9800B)));
        painter.Fill(Intersect(Star(32, 34, 22, 9), HalfPlane({0, 30}, {0, -1})), Paint::Flat(White(0.3f)));
    });
    add("icon_star_empty", 64, 64, {}, [](Image& image) {
        ShapePainter painter(image);
        // The same outline as the full star, so that one can take the other's place without a
        // shift.
        painter.Fill(Star(32, 34, 28, 12.5f), Paint::Flat(Hex(0x2A3148, 0.55f)));
        painter.Stroke(Star(32, 34, 28, 12.5f), 2.2f, Paint::Flat(Hex(0x6B7596, 0.8f)));
    });
    add("icon_carat", 64, 64, {}, [](Image& image) {
        ShapePainter painter(image);
        Shape gem = Polygon({{20, 12}, {44, 12}, {56, 26}, {32, 54}, {8, 26}}, 1.5f);
        painter.Fill(gem, Paint::Vertical(Hex(0x9FF3FF), Hex(0x1FA9E6), 10, 54));
        // The lighter crown ends at y = 26, the gem's widest line. The outline is stroked last to
        // cover the edges of both facets.
        painter.Fill(Polygon({{20, 12}, {44, 12}, {56, 26}, {8, 26}}, 1.5f), Paint::Flat(White(0.35f)));
        painter.Fill(Polygon({{22, 26}, {42, 26}, {32, 52}}), Paint::Flat(White(0.22f)));
        painter.Stroke(gem, 2.0f, Paint::Flat(Hex(0x127BB0)));
    });
    for (const IconRow& icon : IconTable()) {
        // The painter is stored and runs later, when this loop's temporary table is gone, so it
        // captures a copy of the function and not the row.
        auto shape = icon.shape;
        add(icon.name, 64, 64, {}, [shape](Image& image) { PaintIcon(image, shape()); });
    }
}

}  // namespace art
