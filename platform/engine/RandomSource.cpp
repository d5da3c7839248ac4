/*
 * Expands a seed into four state words and steps them with integer operations; R and Rf shape the
 * resulting bits into ranges. Random forwards to the current engine's source, so all its callers
 * share one sequence and an extra draw shifts every later result.
 */
#include "platform/engine/RandomSource.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace engine {
namespace {

std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Needs k from 1 to 63, as a shift by 64 is undefined.
std::uint64_t RotateLeft(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void RandomSource::Seed(std::uint64_t seed) {
    std::uint64_t x = seed;
    // SplitMix advances x on each pass, so the words differ and the state cannot be all zero,
    // where the generator would stay stuck.
    for (auto& word : state) word = SplitMix(x);
}

std::uint64_t RandomSource::NextBits() {
    const std::uint64_t result = RotateLeft(state[1] * 5, 7) * 9;
    const std::uint64_t t = state[1] << 17;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = RotateLeft(state[3], 45);
    return result;
}

int RandomSource::R(int a, int b) {
    // No bits are drawn here, so the sequence does not advance.
    if (b <= a) return a;
    // Widened first because b - a can overflow int.
    const std::uint64_t range = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    // Rejects the few lowest values that would favour small results.
    const std::uint64_t threshold = (0 - range) % range;
    // For a range of 10 the threshold is 6: 0 to 5 are redrawn, leaving an exact multiple of 10
    // values.
    std::uint64_t bits = NextBits();
    while (bits < threshold) bits = NextBits();
    return static_cast<int>(a + static_cast<std::int64_t>(bits % range));
}

float RandomSource::Rf(float a, float b) {
    // 24 bits over [0, 1] with both ends reachable.
    const float unit = static_cast<float>(NextBits() >> 40) / 16777215.0f;
    const float value = a + (b - a) * unit;
    // Rounding can step just past a bound.
    return std::clamp(value, std::min(a, b), std::max(a, b));
}

void Random::Seed(std::uint64_t seed) { Source().Seed(seed); }
int Random::R(int a, int b) { return Source().R(a, b); }
float Random::Rf(float a, float b) { return Source().Rf(a, b); }
RandomSource& Random::Source() { return Engine::Current().GetRandom(); }

}  // namespace engine
