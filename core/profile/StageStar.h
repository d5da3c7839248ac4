#pragma once
// Stars earned on one stage: the best star count (0..3) of that stage number.

#include <algorithm>
#include <cstdint>
#include <limits>

struct StageStar {
    int stagename = 0;
    int clearstar = 0;

    friend bool operator==(const StageStar&, const StageStar&) = default;
};

// A star total moved by `stars`, held inside the int range: the star counts come from stored records
// and snapshots, and a damaged one (2147483647 stars beside another star) must not overflow the sum.
constexpr int StarTotalPlus(int total, std::int64_t stars) {
    const std::int64_t sum = std::int64_t{total} + stars;
    return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
