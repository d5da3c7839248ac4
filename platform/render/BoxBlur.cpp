#include "platform/render/BoxBlur.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

namespace render {

namespace {

constexpr int kChannels = 3;  // red, green, blue side by side
constexpr int kPasses = 3;
constexpr int kMaxPassRadius = 100;
constexpr int kHalvingPassRadius = 3;  // blurs reaching 8 pixels or more

// The mean of `count` values as a multiply and a shift in 32 bits, which the compiler can do many at
// a time: division would take most of the time. Exact for every sum of values 0..255 while
// count <= 2 * kMaxPassRadius + 1 (the error stays below half a step).
struct Mean {
    static constexpr int kShift = 16;
    std::uint32_t reciprocal;
    explicit Mean(std::uint32_t count) : reciprocal(((1u << kShift) + count / 2) / count) {}
    std::uint8_t operator()(std::uint32_t sum) const {
        return static_cast<std::uint8_t>((sum * reciprocal + (1u << (kShift - 1))) >> kShift);
    }
};

// One box pass along every row: each value becomes the rounded mean of the 2r+1 around it.
void BlurRows(const std::vector<std::uint8_t>& from, std::vector<std::uint8_t>& to, int width, int height, int r) {
    const Mean mean(static_cast<std::uint32_t>(2 * r + 1));
    const std::size_t rowLength = static_cast<std::size_t>(width) * kChannels;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* in = from.data() + static_cast<std::size_t>(y) * rowLength;
        std::uint8_t* out = to.data() + static_cast<std::size_t>(y) * rowLength;
        std::array<std::uint32_t, kChannels> sum{};
        for (int channel = 0; channel < kChannels; ++channel) {
            sum[channel] = in[channel] * static_cast<std::uint32_t>(r + 1);
            for (int x = 1; x <= r; ++x) sum[channel] += in[std::min(x, width - 1) * kChannels + channel];
        }
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* entering = in + std::min(x + r + 1, width - 1) * kChannels;
            const std::uint8_t* leaving = in + std::max(x - r, 0) * kChannels;
            for (int channel = 0; channel < kChannels; ++channel) {
                out[x * kChannels + channel] = mean(sum[channel]);
                sum[channel] += entering[channel];
                sum[channel] -= leaving[channel];
            }
        }
    }
}

// One box pass down every column, a row at a time so that memory is read in order.
void BlurColumns(const std::vector<std::uint8_t>& from, std::vector<std::uint8_t>& to, int width, int height, int r,
                 std::vector<std::uint32_t>& sums) {
    const Mean mean(static_cast<std::uint32_t>(2 * r + 1));
    const std::size_t rowLength = static_cast<std::size_t>(width) * kChannels;
    const auto row = [&](int y) { return from.data() + static_cast<std::size_t>(y) * rowLength; };
    sums.assign(rowLength, 0u);
    for (std::size_t i = 0; i < rowLength; ++i) sums[i] = row(0)[i] * static_cast<std::uint32_t>(r + 1);
    for (int y = 1; y <= r; ++y) {
        const std::uint8_t* values = row(std::min(y, height - 1));
        for (std::size_t i = 0; i < rowLength; ++i) sums[i] += values[i];
    }
    for (int y = 0; y < height; ++y) {
        std::uint8_t* out = to.data() + static_cast<std::size_t>(y) * rowLength;
        const std::uint8_t* entering = row(std::min(y + r + 1, height - 1));
        const std::uint8_t* leaving = row(std::max(y - r, 0));
        for (std::size_t i = 0; i < rowLength; ++i) {
            out[i] = mean(sums[i]);
            sums[i] += entering[i];
            sums[i] -= leaving[i];
        }
    }
}

// Red, green and blue side by side, row by row.
struct Plane {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    std::uint8_t* At(int x, int y) { return rgb.data() + (static_cast<std::size_t>(y) * width + x) * kChannels; }
};

std::uint32_t Channel(std::uint32_t pixel, int channel) { return (pixel >> (16 - 8 * channel)) & 0xFFu; }

Plane Unpacked(const std::vector<std::uint32_t>& pixels, int width, int height) {
    Plane plane{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * kChannels)};
    for (std::size_t i = 0; i < static_cast<std::size_t>(width) * height; ++i) {
        for (int channel = 0; channel < kChannels; ++channel) {
            plane.rgb[i * kChannels + channel] = static_cast<std::uint8_t>(Channel(pixels[i], channel));
        }
    }
    return plane;
}

void Packed(const Plane& plane, std::vector<std::uint32_t>& pixels) {
    for (std::size_t i = 0; i < static_cast<std::size_t>(plane.width) * plane.height; ++i) {
        const std::uint8_t* rgb = plane.rgb.data() + i * kChannels;
        pixels[i] = (pixels[i] & 0xFF000000u) | (static_cast<std::uint32_t>(rgb[0]) << 16) |
                    (static_cast<std::uint32_t>(rgb[1]) << 8) | rgb[2];
    }
}

// Each pixel of the half-size picture is the rounded mean of the 2 x 2 it covers (the last row and
// column repeat when the size is odd).
Plane Halved(const std::vector<std::uint32_t>& pixels, int width, int height) {
    Plane plane{(width + 1) / 2, (height + 1) / 2, {}};
    plane.rgb.resize(static_cast<std::size_t>(plane.width) * plane.height * kChannels);
    const auto at = [&](int x, int y) {
        return pixels[static_cast<std::size_t>(std::min(y, height - 1)) * width + std::min(x, width - 1)];
    };
    for (int y = 0; y < plane.height; ++y) {
        for (int x = 0; x < plane.width; ++x) {
            const std::uint32_t a = at(2 * x, 2 * y), b = at(2 * x + 1, 2 * y);
            const std::uint32_t c = at(2 * x, 2 * y + 1), d = at(2 * x + 1, 2 * y + 1);
            std::uint8_t* out = plane.At(x, y);
            for (int channel = 0; channel < kChannels; ++channel) {
                const std::uint32_t sum = Channel(a, channel) + Channel(b, channel) + Channel(c, channel) + Channel(d, channel);
                out[channel] = static_cast<std::uint8_t>((sum + 2) / 4);
            }
        }
    }
    return plane;
}

// Back to full size, each pixel a 9:3:3:1 mix of the four half-size pixels nearest its centre.
void Doubled(Plane& plane, std::vector<std::uint32_t>& pixels, int width, int height) {
    const auto near = [](int full, int last) {
        const int half = full / 2;
        const int other = std::clamp(full % 2 == 0 ? half - 1 : half + 1, 0, last);
        return std::pair{std::min(half, last), other};
    };
    for (int y = 0; y < height; ++y) {
        const auto [row, otherRow] = near(y, plane.height - 1);
        for (int x = 0; x < width; ++x) {
            const auto [column, otherColumn] = near(x, plane.width - 1);
            const std::uint8_t* a = plane.At(column, row);
            const std::uint8_t* b = plane.At(otherColumn, row);
            const std::uint8_t* c = plane.At(column, otherRow);
            const std::uint8_t* d = plane.At(otherColumn, otherRow);
            std::uint32_t& pixel = pixels[static_cast<std::size_t>(y) * width + x];
            std::uint32_t mixed = pixel & 0xFF000000u;
            for (int channel = 0; channel < kChannels; ++channel) {
                const std::uint32_t sum = 9u * a[channel] + 3u * b[channel] + 3u * c[channel] + d[channel];
                mixed |= ((sum + 8) / 16) << (16 - 8 * channel);
            }
            pixel = mixed;
        }
    }
}

}  // namespace

int BoxBlur::PassRadius(int radius) {
    if (radius <= 0) return 0;
    return std::clamp((radius + kPasses / 2) / kPasses, 1, kMaxPassRadius);
}

void BoxBlur::Apply(std::vector<std::uint32_t>& pixels, int width, int height, int radius) {
    const int pass = PassRadius(radius);
    if (pass == 0 || width <= 0 || height <= 0) return;
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (pixels.size() < count) return;
    // A wide blur keeps no detail finer than two pixels: it is done on a picture of half the size,
    // a quarter of the work, and drawn back up smoothly.
    const bool halve = pass >= kHalvingPassRadius && width >= 2 && height >= 2;
    Plane plane = halve ? Halved(pixels, width, height) : Unpacked(pixels, width, height);
    std::vector<std::uint8_t> spare(plane.rgb.size());
    std::vector<std::uint32_t> sums;
    const int planePass = halve ? std::max(1, (pass + 1) / 2) : pass;
    for (int step = 0; step < kPasses; ++step) {
        BlurRows(plane.rgb, spare, plane.width, plane.height, planePass);
        BlurColumns(spare, plane.rgb, plane.width, plane.height, planePass, sums);
    }
    if (halve) {
        Doubled(plane, pixels, width, height);
    } else {
        Packed(plane, pixels);
    }
}

}  // namespace render
