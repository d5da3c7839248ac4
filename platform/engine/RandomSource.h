#pragma once
// A seedable random source with a fixed algorithm (xoshiro256**, seeded through splitmix64), so that
// the same seed gives the same draws on every compiler and standard library.

#include <cstdint>

namespace engine {

class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed = 0) { Seed(seed); }

    void Seed(std::uint64_t seed);
    std::uint64_t NextBits();
    // Whole number with a <= v < b; a when b <= a.
    int R(int a, int b);
    // Real number with a <= v <= b (either order of the bounds).
    float Rf(float a, float b);

private:
    std::uint64_t state[4] = {};
};

// The current engine's one random source.
class Random {
public:
    static void Seed(std::uint64_t seed);
    static int R(int a, int b);
    static float Rf(float a, float b);
    static RandomSource& Source();
};

}  // namespace engine
