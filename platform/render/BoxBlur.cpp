#include "platform/render/BoxBlur.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace render {

namespace {

constexpr int kChannels = 3;  // red, green, blue side by side
constexpr int kPasses = 3;
constexpr int kMaxPassRadius = 100;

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
    std::vector<std::uint8_t> rgb(count * kChannels);
    for (std::size_t i = 0; i < count; ++i) {
        rgb[i * kChannels + 0] = static_cast<std::uint8_t>(pixels[i] >> 16);
        rgb[i * kChannels + 1] = static_cast<std::uint8_t>(pixels[i] >> 8);
        rgb[i * kChannels + 2] = static_cast<std::uint8_t>(pixels[i]);
    }
    std::vector<std::uint8_t> spare(rgb.size());
    std::vector<std::uint32_t> sums;
    for (int step = 0; step < kPasses; ++step) {
        BlurRows(rgb, spare, width, height, pass);
        BlurColumns(spare, rgb, width, height, pass, sums);
    }
    for (std::size_t i = 0; i < count; ++i) {
        pixels[i] = (pixels[i] & 0xFF000000u) | (static_cast<std::uint32_t>(rgb[i * kChannels + 0]) << 16) |
                    (static_cast<std::uint32_t>(rgb[i * kChannels + 1]) << 8) | rgb[i * kChannels + 2];
    }
}

}  // namespace render
