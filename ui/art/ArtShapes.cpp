/*
 * Builds shapes as functions of a point and paints buttons, panels and icons from them through a
 * ShapePainter. The builders only combine segments, polygons and circles; pixels change when a
 * Paint function fills or strokes the result. Coordinates are image pixels with y growing
 * downwards. Later fills lie over earlier ones, so the order of the painter's calls is part of
 * each picture.
 */
#include "ui/art/ArtShapes.h"

#include <cmath>

namespace art {

using namespace render;
using namespace render::shapes;

// Zero degrees points right and 90 points down, so OnCircle(32, 32, 16, 90) gives (32, 48).
Point OnCircle(float centreX, float centreY, float radius, float degrees) {
    float angle = degrees * kPi / 180.0f;
    return {centreX + radius * std::cos(angle), centreY + radius * std::sin(angle)};
}

Shape Arrow(Point from, Point to, float thickness, float head) {
    float dx = to.x - from.x;
    float dy = to.y - from.y;
    float length = std::sqrt(dx * dx + dy * dy);
    // Without a length there is no direction to divide out, so the arrow shrinks to a dot as wide
    // as its shaft.
    if (length <= 0.0f) return Circle(from.x, from.y, thickness * 0.5f);
    float ux = dx / length;
    float uy = dy / length;
    Point base{to.x - ux * head, to.y - uy * head};
    // The shaft runs one pixel into the head so that no seam shows where they meet.
    Shape shaft = Segment(from, {base.x + ux, base.y + uy}, thickness);
    // (-uy, ux) is at right angles to the arrow, which makes the head's base 1.6 times as wide as
    // the head is long.
    Shape tip = Polygon({{to.x, to.y}, {base.x - uy * head * 0.8f, base.y + ux * head * 0.8f},
                         {base.x + uy * head * 0.8f, base.y - ux * head * 0.8f}}, 1.0f);
    return Union(shaft, tip);
}

Shape DoubleArrow(Point centre, float halfLength, bool vertical, float thickness, float head) {
    Point a = vertical ? Point{centre.x, centre.y - halfLength} : Point{centre.x - halfLength, centre.y};
    Point b = vertical ? Point{centre.x, centre.y + halfLength} : Point{centre.x + halfLength, centre.y};
    return Union(Arrow(centre, a, thickness, head), Arrow(centre, b, thickness, head));
}

Shape Star(float centreX, float centreY, float outer, float inner) {
    std::vector<Point> corners;
    for (int point = 0; point < 10; ++point) {
        // Ten corners 36 degrees apart alternate between the two radii; starting at -90 puts an
        // outer point straight up.
        corners.push_back(OnCircle(centreX, centreY, point % 2 == 0 ? outer : inner, -90.0f + point * 36.0f));
    }
    return Polygon(corners, 1.5f);
}

Shape Cross(float centreX, float centreY, float half, float thickness) {
    return Union(Segment({centreX - half, centreY - half}, {centreX + half, centreY + half}, thickness),
                 Segment({centreX - half, centreY + half}, {centreX + half, centreY - half}, thickness));
}

Shape Plus(float centreX, float centreY, float half, float thickness) {
    return Union(Segment({centreX - half, centreY}, {centreX + half, centreY}, thickness),
                 Segment({centreX, centreY - half}, {centreX, centreY + half}, thickness));
}

Shape Scaled(Shape shape, float scale, float dx, float dy) {
    // The point is mapped back into the shape's own coordinates: with scale 2 and dx 10, x = 30
    // samples the shape at 10. Multiplying the result by the scale keeps distances in image
    // pixels, so outlines and insets keep their width. The scale must not be zero.
    return [shape = std::move(shape), scale, dx, dy](float x, float y) { return shape((x - dx) / scale, (y - dy) / scale) * scale; };
}

void PaintButton(Image& image, Rgba colour, bool circle) {
    ShapePainter painter(image);
    const float size = static_cast<float>(image.Width());
    // Only the width is read, so the image has to be square. Lip and face share their top edge at
    // y = 2, but the face ends 6 pixels higher: at 128 pixels the lip reaches 126 and the face
    // 120.
    Shape lip = circle ? Circle(size / 2, size / 2, size / 2 - 2) : RoundedRect(2, 2, size - 4, size - 4, 26);
    Shape face = circle ? Circle(size / 2, size / 2 - 3, size / 2 - 5) : RoundedRect(2, 2, size - 4, size - 10, 26);
    painter.Fill(lip, Paint::Flat(Shade(colour, -0.38f)));
    painter.Fill(face, Paint::Vertical(Shade(colour, 0.28f), Shade(colour, -0.04f), 2, size - 8));
    painter.Stroke(face, 2.0f, Paint::Flat(WithAlpha(Shade(colour, 0.5f), 0.8f)));
    painter.Fill(Intersect(Inset(face, 6.0f), HalfPlane({0, size * 0.4f}, {0, -1})), Paint::Flat(White(0.2f)));
}

void PaintPanel(Image& image, float radius, Paint fill, Rgba rim, float rimWidth, float inset) {
    ShapePainter painter(image);
    Shape shape = RoundedRect(inset, inset, image.Width() - 2 * inset, image.Height() - 2 * inset, radius);
    painter.Fill(shape, fill);
    if (rimWidth > 0.0f) painter.Stroke(shape, rimWidth, Paint::Flat(rim));
}

void PaintIcon(Image& image, const Shape& shape) {
    ShapePainter painter(image);
    // A negative inset grows the shape, here by 2 pixels; filled first, it shows only around the
    // icon's edge.
    painter.Fill(Inset(shape, -2.0f), Paint::Flat(Hex(0x1B2030, 0.35f)));
    painter.Fill(shape, Paint::Vertical(White(), Hex(0xE6EAF2), 4, 60));
}

}  // namespace art
