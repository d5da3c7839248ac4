// The lobby's own pieces: the hint hand over the first stage, the missions' notice dot, the
// more-games icon and the packages' box.

#include "ui/art/ArtFamilies.h"
#include "ui/art/ArtShapes.h"

namespace art {

using namespace render;
using namespace render::shapes;

namespace {

// A hand pointing up with its index finger; the fingertip is at the top left of the picture.
void PaintHintHand(Image& image) {
    ShapePainter painter(image);
    Shape finger = RoundedRect(34, 4, 24, 66, 12);
    Shape palm = RoundedRect(26, 52, 62, 56, 19);
    Shape middle = RoundedRect(56, 40, 19, 34, 9.5f);
    Shape ring = RoundedRect(73, 47, 17, 30, 8.5f);
    Shape thumb = Segment({34, 84}, {14, 62}, 16);
    Shape hand = Union(Union(Union(finger, palm), Union(middle, ring)), thumb);
    painter.Fill(Inset(hand, -5), Paint::Flat(Hex(0x0B0E1C, 0.35f)));
    painter.Fill(hand, Paint::Vertical(White(), Hex(0xF2E3D0), 4, 108));
    painter.Stroke(hand, 3.0f, Paint::Flat(Hex(0x6B4526)));
    painter.Stroke(middle, 2.0f, Paint::Flat(Hex(0x6B4526, 0.6f)));
    painter.Stroke(ring, 2.0f, Paint::Flat(Hex(0x6B4526, 0.6f)));
    // The tap's glint at the fingertip.
    painter.Fill(Ring(46, 12, 10, 3.0f), Paint::Flat(Hex(0xFFE77A, 0.9f)));
}

void PaintNoticeDot(Image& image) {
    ShapePainter painter(image);
    const float size = static_cast<float>(image.Width());
    painter.Fill(Circle(size / 2, size / 2, size / 2 - 1), Paint::Flat(White()));
    painter.Fill(Circle(size / 2, size / 2, size / 2 - 4), Paint::Vertical(Hex(0xFF7A6E), Hex(0xE0352B), 4, size - 4));
}

// Four tiles: the maker's other games.
Shape MoreGamesIcon() {
    return Union(Union(RoundedRect(12, 12, 18, 18, 4), RoundedRect(34, 12, 18, 18, 4)),
                 Union(RoundedRect(12, 34, 18, 18, 4), RoundedRect(34, 34, 18, 18, 4)));
}

// A carton with its lid lifted a little and a star on its side: the shop's packages, unlike the
// time bonus's gift with its bow.
Shape PackageIcon() {
    Shape lid = RoundedRect(9, 14, 46, 11, 3);
    Shape carton = RoundedRect(13, 28, 38, 26, 3);
    return Subtract(Union(lid, carton), Star(32, 42, 9.5f, 4.2f));
}

}  // namespace

void AddLobbyArt(RecipeTable& add) {
    add("lobby_finger", 100, 116, {}, PaintHintHand);
    add("lobby_notice_dot", 32, 32, {}, PaintNoticeDot);
    add("lobby_more_games", 64, 64, {}, [](Image& image) { PaintIcon(image, MoreGamesIcon()); });
    add("lobby_package", 64, 64, {}, [](Image& image) { PaintIcon(image, PackageIcon()); });
}

}  // namespace art
