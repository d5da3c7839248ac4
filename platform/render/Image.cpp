/*
 * Provides colour arithmetic and the pixel work for pictures painted in memory. Blend lays colours
 * onto float pixels, and CopyInto turns the finished picture into the bytes of an SDL surface.
 * Colours keep straight alpha throughout, and out-of-range pixels are skipped, by Blend at the
 * picture's edges and by CopyInto at the surface's.
 */
#include "platform/render/Image.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace render {

Rgba Hex(std::uint32_t rgb, float alpha) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

Rgba Mix(Rgba from, Rgba to, float amount) {
    return {from.r + (to.r - from.r) * amount, from.g + (to.g - from.g) * amount,
            from.b + (to.b - from.b) * amount, from.a + (to.a - from.a) * amount};
}

Rgba Shade(Rgba colour, float amount) {
    Rgba target = amount >= 0.0f ? Rgba{1.0f, 1.0f, 1.0f, colour.a} : Rgba{0.0f, 0.0f, 0.0f, colour.a};
    return Mix(colour, target, std::fabs(amount));
}

Rgba WithAlpha(Rgba colour, float alpha) {
    colour.a = alpha;
    return colour;
}

// Negative sizes become 0. The pixel count reads the clamped members through this->, which works
// because they are declared before pixels.
Image::Image(int width, int height)
    : width(std::max(0, width)), height(std::max(0, height)),
      pixels(static_cast<std::size_t>(this->width) * this->height) {}

void Image::Blend(int x, int y, Rgba colour, float coverage) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    float sourceAlpha = std::clamp(colour.a * coverage, 0.0f, 1.0f);
    // Past this point the source alpha is above 0, so the divisions by alpha below are valid.
    if (sourceAlpha <= 0.0f) return;
    Rgba& target = At(x, y);
    // White at alpha 0.5 over opaque black keeps 0.5 of the black, giving alpha 1 and channels of
    // 0.5. Over an empty pixel nothing is kept and the colour goes in unchanged.
    float keptAlpha = target.a * (1.0f - sourceAlpha);
    float alpha = sourceAlpha + keptAlpha;
    target.r = (colour.r * sourceAlpha + target.r * keptAlpha) / alpha;
    target.g = (colour.g * sourceAlpha + target.g * keptAlpha) / alpha;
    target.b = (colour.b * sourceAlpha + target.b * keptAlpha) / alpha;
    target.a = alpha;
}

void Image::CopyInto(SDL_Surface* surface, int left, int top) const {
    if (surface == nullptr || surface->format->BytesPerPixel != 4) return;
    auto toByte = [](float value) {
        return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
    };
    for (int y = 0; y < height; ++y) {
        int row = top + y;
        if (row < 0 || row >= surface->h) continue;
        // The pitch counts bytes and may include padding, so the row is found in bytes before the
        // cast to pixels.
        auto* line = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + row * surface->pitch);
        for (int x = 0; x < width; ++x) {
            int column = left + x;
            if (column < 0 || column >= surface->w) continue;
            const Rgba& pixel = At(x, y);
            line[column] = SDL_MapRGBA(surface->format, toByte(pixel.r), toByte(pixel.g), toByte(pixel.b),
                                       toByte(pixel.a));
        }
    }
}

}  // namespace render
