// The pause menu's and the help pages' own pictures: the help and share icons, the brick pass
// icon, the switches' on and off pills and the help pager's arrows.

#include "ui/art/ArtFamilies.h"
#include "ui/art/ArtShapes.h"

namespace art {

using namespace render;
using namespace render::shapes;

namespace {

Shape QuestionMark() {
    return Union(Union(Arc(32, 23, 11, 7, 180, 450), Segment({32, 33}, {32, 39}, 7)), Circle(32, 50, 4.5f));
}

// Two rows of bricks with the arrow that takes them down more than one line.
Shape BrickPass() {
    Shape bricks = Union(Union(RoundedRect(8, 8, 22, 14, 3), RoundedRect(34, 8, 22, 14, 3)),
                         Union(RoundedRect(8, 26, 22, 14, 3), RoundedRect(34, 26, 22, 14, 3)));
    return Union(bricks, Union(Arrow({32, 40}, {32, 60}, 5, 12), Segment({24, 44}, {40, 44}, 3)));
}

// A rounded pill with its knob at the right end (on) or the left end (off).
void PaintSwitch(Image& image, bool on) {
    ShapePainter painter(image);
    const Shape pill = RoundedRect(3, 6, 90, 44, 22);
    painter.Fill(pill, on ? Paint::Vertical(Hex(0x5EDB7C), Hex(0x2EAE4E), 6, 50)
                          : Paint::Vertical(Hex(0xC3C9D2), Hex(0x9AA4B1), 6, 50));
    painter.Stroke(pill, 2.5f, Paint::Flat(on ? Hex(0x23913F) : Hex(0x7D8796)));
    const float knobX = on ? 70.0f : 26.0f;
    painter.Fill(Circle(knobX, 30, 18), Paint::Flat(Hex(0x000000, 0.18f)));
    painter.Fill(Circle(knobX, 28, 18), Paint::Vertical(White(), Hex(0xEDEFF3), 10, 46));
}

void PaintArrowButton(Image& image, bool right) {
    PaintButton(image, Hex(0x3D8BFD), true);
    const Shape chevron = right ? Polygon({{38, 26}, {62, 46}, {38, 66}}, 4) : Polygon({{58, 26}, {34, 46}, {58, 66}}, 4);
    PaintIcon(image, chevron);
}

}  // namespace

void AddPauseArt(RecipeTable& add) {
    add("icon_help", 64, 64, {}, [](Image& image) { PaintIcon(image, QuestionMark()); });
    add("icon_brickpass", 64, 64, {}, [](Image& image) { PaintIcon(image, BrickPass()); });
    add("pause_switch_on", 96, 56, {}, [](Image& image) { PaintSwitch(image, true); });
    add("pause_switch_off", 96, 56, {}, [](Image& image) { PaintSwitch(image, false); });
    // The pager's arrows: whole round buttons, so that dimming the sprite dims the button.
    add("pause_arrow_left", 96, 96, {}, [](Image& image) { PaintArrowButton(image, false); });
    add("pause_arrow_right", 96, 96, {}, [](Image& image) { PaintArrowButton(image, true); });
}

}  // namespace art
