/*
 * Holds a float colour with exact comparison and a clamped blend; the channels themselves are
 * stored without any range check.
 */
#pragma once
// A colour with straight (not premultiplied) alpha, each channel 0..1.

#include "platform/math/Math.h"

namespace math {

// A default-built colour is opaque white, equal to White().
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
};
inline constexpr bool operator==(Color p, Color q) { return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a; }
inline constexpr bool operator!=(Color p, Color q) { return !(p == q); }
// Alpha blends like the other channels: White to Clear at 0.5 gives 0.5 in all four, a
// half-transparent grey.
inline Color Lerp(Color p, Color q, float t) {
    t = Clamp01(t);
    return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
}

}  // namespace math
