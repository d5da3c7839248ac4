#pragma once
// BoxBlur: softens a block of 32-bit ARGB pixels in place with three box passes across and three
// down (close to a Gaussian), in whole numbers so that every machine blurs alike. Pixels beyond
// the block's edges count as copies of the edge. Alpha is left as it is: the backdrop behind a
// popup is opaque.
//
//   BoxBlur::Apply(pixels, width, height, 12);  // each pixel now mixes what lies within 12 pixels

#include <cstdint>
#include <vector>

namespace render {

class BoxBlur {
public:
    // `radius` 0 leaves the pixels untouched; `pixels` holds width x height values, row by row.
    static void Apply(std::vector<std::uint32_t>& pixels, int width, int height, int radius);
    // The radius of each of the three passes for a blur that reaches `radius` pixels.
    static int PassRadius(int radius);
};

}  // namespace render
