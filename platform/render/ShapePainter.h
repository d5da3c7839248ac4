#pragma once
// Anti-aliased shape painting on an Image. A shape is a signed distance field in pixels (negative
// inside); coverage comes from the distance at each pixel centre, so edges stay smooth at any size.
// Sprite recipes paint their pictures from these few shapes.

#include <functional>
#include <vector>

#include "platform/render/Image.h"

namespace render {

struct Point {
    float x = 0.0f;
    float y = 0.0f;
};

using Shape = std::function<float(float x, float y)>;

// A flat colour, or a linear gradient from `from` at point `start` to `to` at point `end`.
struct Paint {
    Rgba from;
    Rgba to;
    Point start;
    Point end;

    static Paint Flat(Rgba colour) { return {colour, colour, {0, 0}, {0, 1}}; }
    static Paint Vertical(Rgba top, Rgba bottom, float topY, float bottomY) {
        return {top, bottom, {0, topY}, {0, bottomY}};
    }
    static Paint Horizontal(Rgba left, Rgba right, float leftX, float rightX) {
        return {left, right, {leftX, 0}, {rightX, 0}};
    }
    Rgba At(float x, float y) const;
};

namespace shapes {
Shape RoundedRect(float left, float top, float width, float height, float radius);
Shape Circle(float centreX, float centreY, float radius);
Shape Ring(float centreX, float centreY, float radius, float thickness);
// An arc of a ring with round ends, angles in degrees clockwise from +x (screen y is down).
Shape Arc(float centreX, float centreY, float radius, float thickness, float fromDegrees, float toDegrees);
// Any simple polygon; `rounding` grows it by that many pixels with round corners.
Shape Polygon(std::vector<Point> corners, float rounding = 0.0f);
// A line segment with round ends.
Shape Segment(Point from, Point to, float thickness);
// Every pixel on the side of the line through `on` that `inward` points to.
Shape HalfPlane(Point on, Point inward);
Shape Union(Shape a, Shape b);
Shape Intersect(Shape a, Shape b);
Shape Subtract(Shape a, Shape b);
// Negative distance grows the shape, positive shrinks it.
Shape Inset(Shape shape, float distance);
Shape Translate(Shape shape, float dx, float dy);
// Diagonal bands `width` wide every `period` pixels.
Shape Stripes(float period, float width);
}  // namespace shapes

class ShapePainter {
public:
    explicit ShapePainter(Image& image) : image(image) {}

    void Fill(const Shape& shape, const Paint& paint);
    // A band `width` wide just inside the shape's edge.
    void Stroke(const Shape& shape, float width, const Paint& paint);
    // Paints `paint` where `mask` has alpha, its top-left corner at (left, top).
    void FillMask(const Image& mask, int left, int top, const Paint& paint);

private:
    Image& image;
};

}  // namespace render
