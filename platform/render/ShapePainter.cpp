/*
 * Turns distance functions into anti-aliased pixels. The builders in shapes return closures that
 * keep their parameters by value, and the combinators wrap other closures, so a picture's outline
 * is one function called afresh for each pixel. ShapePainter samples that function at pixel
 * centres, turns the distance into coverage and blends the paint's colour at the same point into
 * the image it refers to, which has to outlive it.
 */
#include "platform/render/ShapePainter.h"

#include <algorithm>
#include <cmath>

namespace render {

namespace {
constexpr float kPi = 3.14159265358979f;

float Length(float x, float y) { return std::sqrt(x * x + y * y); }
}  // namespace

Rgba Paint::At(float x, float y) const {
    float dx = end.x - start.x;
    float dy = end.y - start.y;
    float lengthSquared = dx * dx + dy * dy;
    // Coinciding ends give no direction to project on, so the division below is avoided and the
    // first colour fills everything.
    if (lengthSquared <= 0.0f) return from;
    // Projection on the gradient line, held at the end colours beyond it: from y 0 to y 78, a
    // point at y 39 gives t 0.5 and one at y 90 gives 1.
    float t = std::clamp(((x - start.x) * dx + (y - start.y) * dy) / lengthSquared, 0.0f, 1.0f);
    return Mix(from, to, t);
}

namespace shapes {

Shape RoundedRect(float left, float top, float width, float height, float radius) {
    float halfWidth = width * 0.5f;
    float halfHeight = height * 0.5f;
    float centreX = left + halfWidth;
    float centreY = top + halfHeight;
    // A larger radius would push the corner centres past each other; capped at half the shorter
    // side, it gives a pill at most.
    radius = std::min({radius, halfWidth, halfHeight});
    return [=](float x, float y) {
        float qx = std::fabs(x - centreX) - halfWidth + radius;
        float qy = std::fabs(y - centreY) - halfHeight + radius;
        return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
    };
}

Shape Circle(float centreX, float centreY, float radius) {
    return [=](float x, float y) { return Length(x - centreX, y - centreY) - radius; };
}

Shape Ring(float centreX, float centreY, float radius, float thickness) {
    return [=](float x, float y) { return std::fabs(Length(x - centreX, y - centreY) - radius) - thickness * 0.5f; };
}

Shape Arc(float centreX, float centreY, float radius, float thickness, float fromDegrees, float toDegrees) {
    float from = fromDegrees * kPi / 180.0f;
    float to = toDegrees * kPi / 180.0f;
    Point fromEnd{centreX + radius * std::cos(from), centreY + radius * std::sin(from)};
    Point toEnd{centreX + radius * std::cos(to), centreY + radius * std::sin(to)};
    return [=](float x, float y) {
        float angle = std::atan2(y - centreY, x - centreX);
        // atan2 jumps at 180 degrees, so the offset from the start is wrapped to one turn. For an
        // arc from 200 to 470 degrees, a point at 10 gives -190, then 170, which lies within the
        // sweep of 270.
        float offset = std::fmod(angle - from, 2.0f * kPi);
        if (offset < 0.0f) offset += 2.0f * kPi;
        if (offset <= to - from) return std::fabs(Length(x - centreX, y - centreY) - radius) - thickness * 0.5f;
        // Beyond the sweep the nearer end point counts, which makes the round caps.
        float toFrom = Length(x - fromEnd.x, y - fromEnd.y);
        float toTo = Length(x - toEnd.x, y - toEnd.y);
        return std::min(toFrom, toTo) - thickness * 0.5f;
    };
}

Shape Polygon(std::vector<Point> corners, float rounding) {
    return [corners = std::move(corners), rounding](float x, float y) {
        if (corners.empty()) return 1e9f;
        float dx0 = x - corners[0].x;
        float dy0 = y - corners[0].y;
        float nearest = dx0 * dx0 + dy0 * dy0;
        bool inside = false;
        // Each edge joins corner i to the one before it, j, starting with the closing edge.
        for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
            float ex = corners[j].x - corners[i].x;
            float ey = corners[j].y - corners[i].y;
            float wx = x - corners[i].x;
            float wy = y - corners[i].y;
            float edgeSquared = ex * ex + ey * ey;
            float t = edgeSquared > 0.0f ? std::clamp((wx * ex + wy * ey) / edgeSquared, 0.0f, 1.0f) : 0.0f;
            float bx = wx - ex * t;
            float by = wy - ey * t;
            nearest = std::min(nearest, bx * bx + by * by);
            bool above = y >= corners[i].y;
            bool belowNext = y < corners[j].y;
            bool crossesSide = ex * wy > ey * wx;
            // Each edge that the point's horizontal ray crosses flips the state. Counting one end
            // of an edge as in and the other as out makes a corner shared by two edges count once.
            if ((above && belowNext && crossesSide) || (!above && !belowNext && !crossesSide)) inside = !inside;
        }
        float distance = std::sqrt(nearest);
        return (inside ? -distance : distance) - rounding;
    };
}

Shape Segment(Point from, Point to, float thickness) {
    return [=](float x, float y) {
        float ex = to.x - from.x;
        float ey = to.y - from.y;
        float wx = x - from.x;
        float wy = y - from.y;
        float edgeSquared = ex * ex + ey * ey;
        float t = edgeSquared > 0.0f ? std::clamp((wx * ex + wy * ey) / edgeSquared, 0.0f, 1.0f) : 0.0f;
        return Length(wx - ex * t, wy - ey * t) - thickness * 0.5f;
    };
}

Shape HalfPlane(Point on, Point inward) {
    float length = Length(inward.x, inward.y);
    float nx = length > 0.0f ? inward.x / length : 0.0f;
    float ny = length > 0.0f ? inward.y / length : 0.0f;
    return [=](float x, float y) { return -((x - on.x) * nx + (y - on.y) * ny); };
}

Shape Union(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

Shape Intersect(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), b(x, y)); };
}

Shape Subtract(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}

Shape Inset(Shape shape, float distance) {
    return [shape = std::move(shape), distance](float x, float y) { return shape(x, y) + distance; };
}

Shape Translate(Shape shape, float dx, float dy) {
    return [shape = std::move(shape), dx, dy](float x, float y) { return shape(x - dx, y - dy); };
}

Shape Stripes(float period, float width) {
    return [=](float x, float y) {
        // Distance across the bands, so period and width are measured at right angles to them.
        // With period 13 and width 4 a band covers phases 4.5 to 8.5.
        float along = (x + y) * 0.70710678f;
        float phase = std::fmod(along, period);
        if (phase < 0.0f) phase += period;
        return std::fabs(phase - period * 0.5f) - width * 0.5f;
    };
}

}  // namespace shapes

void ShapePainter::Fill(const Shape& shape, const Paint& paint) {
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            float centreX = static_cast<float>(x) + 0.5f;
            float centreY = static_cast<float>(y) + 0.5f;
            // An edge running through the pixel's centre gives half coverage; half a pixel further
            // in is full and half a pixel out is none.
            float coverage = std::clamp(0.5f - shape(centreX, centreY), 0.0f, 1.0f);
            if (coverage > 0.0f) image.Blend(x, y, paint.At(centreX, centreY), coverage);
        }
    }
}

void ShapePainter::Stroke(const Shape& shape, float width, const Paint& paint) {
    Fill([&shape, width](float x, float y) {
        float distance = shape(x, y);
        // Negative only from the edge down to width inside: with width 2, distance -1 gives -1,
        // while -3 gives 1, outside the band.
        return std::max(distance, -distance - width);
    }, paint);
}

void ShapePainter::FillMask(const Image& mask, int left, int top, const Paint& paint) {
    for (int y = 0; y < mask.Height(); ++y) {
        for (int x = 0; x < mask.Width(); ++x) {
            float coverage = mask.At(x, y).a;
            if (coverage <= 0.0f) continue;
            image.Blend(left + x, top + y, paint.At(left + x + 0.5f, top + y + 0.5f), coverage);
        }
    }
}

}  // namespace render
