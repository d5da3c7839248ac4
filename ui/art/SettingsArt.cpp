// The settings' own pictures: the white icons of its rows and buttons ("icon_*", 64 pixels) and its
// on/off switch.

#include <functional>
#include <vector>

#include "ui/art/ArtFamilies.h"
#include "ui/art/ArtShapes.h"

namespace art {

using namespace render;
using namespace render::shapes;

namespace {

// Drawn in the 64-pixel icon's own coordinates, with y growing downwards: the knob sits at y 12
// and the clapper at y 50. "icon_bell_off" builds on this shape too, so a change here alters both
// icons.
Shape Bell() {
    return Union(Union(Polygon({{20, 40}, {22, 22}, {32, 14}, {42, 22}, {44, 40}, {50, 46}, {14, 46}}, 3), Circle(32, 50, 5)),
                 Circle(32, 12, 3.5f));
}

struct IconRow {
    const char* name;
    std::function<Shape()> shape;
};

// In "icon_bell_off" the cut runs parallel to the slash, about 5 pixels to its upper right, and is
// subtracted last, so it parts the slash from the bell.
std::vector<IconRow> SettingIcons() {
    return {
        {"icon_bell", Bell},
        {"icon_bell_off", [] { return Subtract(Union(Bell(), Segment({12, 12}, {52, 52}, 5)), Segment({16, 9}, {55, 48}, 3)); }},
        {"icon_globe", [] {
             const Shape grid = Union(Union(Segment({8, 32}, {56, 32}, 4), Segment({32, 8}, {32, 56}, 4)),
                                      Union(Segment({8, 20}, {56, 20}, 3), Segment({8, 44}, {56, 44}, 3)));
             // The grid lines reach 24 pixels from the centre but the ring's radius is 22, so the
             // circle trims them. At y 20 the circle is only about 18 pixels wide on each side.
             return Union(Ring(32, 32, 22, 4.5f), Intersect(grid, Circle(32, 32, 22)));
         }},
        {"icon_cloud", [] {
             // The two outer circles and the bar all end at y 48 (36 + 12, 39 + 9, 36 + 12), which
             // gives the cloud its flat base.
             return Union(Union(Circle(24, 36, 12), Circle(37, 29, 15)),
                          Union(Circle(47, 39, 9), RoundedRect(14, 36, 42, 12, 6)));
         }},
        {"icon_trophy", [] {
             return Union(Union(Polygon({{18, 12}, {46, 12}, {42, 32}, {32, 38}, {22, 32}}, 3), RoundedRect(28, 36, 8, 10, 1)),
                          Union(RoundedRect(20, 46, 24, 7, 2), Union(Arc(18, 22, 8, 4, 90, 270), Arc(46, 22, 8, 4, -90, 90))));
         }},
        {"icon_share", [] {
             return Union(Union(Circle(45, 17, 7), Circle(19, 32, 7)),
                          Union(Circle(45, 47, 7), Union(Segment({19, 32}, {45, 17}, 4), Segment({19, 32}, {45, 47}, 4))));
         }},
        {"icon_mail", [] {
             return Subtract(RoundedRect(10, 16, 44, 32, 4),
                             Union(Polygon({{16, 21}, {48, 21}, {32, 34}}), Polygon({{15, 28}, {26, 36}, {15, 44}})));
         }},
        {"icon_shield", [] {
             // The tick is cut out of the shield, so whatever lies behind the icon shows through
             // it.
             return Subtract(Polygon({{32, 8}, {52, 16}, {50, 36}, {32, 56}, {14, 36}, {12, 16}}, 3),
                             Union(Segment({23, 32}, {30, 39}, 4), Segment({30, 39}, {42, 25}, 4)));
         }},
    };
}

// The switch: a rounded track with its knob at the right (on, green) or at the left (off, grey).
void PaintSwitch(Image& image, bool on) {
    ShapePainter painter(image);
    const Rgba track = on ? Hex(0x34C759) : Hex(0xB9C0CB);
    painter.Fill(RoundedRect(2, 4, 116, 52, 26), Paint::Flat(on ? Hex(0x24A047) : Hex(0x98A0AD)));
    // The face ends at y 52 and the darker body at 56, which leaves a 4-pixel lower edge.
    painter.Fill(RoundedRect(2, 2, 116, 50, 25), Paint::Flat(track));
    // Both positions leave 5 pixels between the knob and the track's end: 28 - 21 = 7 against 2,
    // and 92 + 21 = 113 against 118.
    const float knob = on ? 92.0f : 28.0f;
    painter.Fill(Circle(knob, 28, 22), Paint::Flat(Hex(0x000000, 0.18f)));
    painter.Fill(Circle(knob, 26, 21), Paint::Vertical(White(), Hex(0xEEF1F5), 6, 46));
}

}  // namespace

void AddSettingsArt(RecipeTable& add) {
    for (const IconRow& icon : SettingIcons()) {
        // The painter keeps its own copy, because the table of rows is a temporary that ends with
        // this loop.
        auto shape = icon.shape;
        add(icon.name, 64, 64, {}, [shape](Image& image) { PaintIcon(image, shape()); });
    }
    add("setting_switch_on", 120, 60, {}, [](Image& image) { PaintSwitch(image, true); });
    add("setting_switch_off", 120, 60, {}, [](Image& image) { PaintSwitch(image, false); });
}

}  // namespace art
