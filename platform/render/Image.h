#pragma once
// A small picture in memory with straight (not premultiplied) alpha, painted by the sprite
// catalogue before it goes into a texture.

#include <cstdint>
#include <vector>

struct SDL_Surface;

namespace render {

struct Rgba {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;
};

// 0xRRGGBB with an alpha of 0..1.
Rgba Hex(std::uint32_t rgb, float alpha = 1.0f);
// Towards white (amount > 0) or black (amount < 0), alpha kept.
Rgba Shade(Rgba colour, float amount);
Rgba Mix(Rgba from, Rgba to, float amount);
Rgba WithAlpha(Rgba colour, float alpha);

class Image {
public:
    Image() = default;
    Image(int width, int height);

    int Width() const { return width; }
    int Height() const { return height; }
    bool IsEmpty() const { return width <= 0 || height <= 0; }
    Rgba& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    const Rgba& At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }

    // Lays `colour` over the pixel with `coverage` 0..1 (the "over" operator on straight alpha).
    void Blend(int x, int y, Rgba colour, float coverage);
    // Copies this picture into a 32-bit ARGB surface at (left, top); the surface must be large enough.
    void CopyInto(SDL_Surface* surface, int left, int top) const;

private:
    int width = 0;
    int height = 0;
    std::vector<Rgba> pixels;
};

}  // namespace render
