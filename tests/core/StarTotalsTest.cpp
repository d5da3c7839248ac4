// Star totals are sums of star counts that come from stored records and snapshots: a damaged count
// must not overflow them.

#include <gtest/gtest.h>

#include <limits>

#include "core/profile/Account.h"

namespace {

constexpr int intMax = std::numeric_limits<int>::max();
constexpr int intMin = std::numeric_limits<int>::min();

TEST(StarTotals, SumsOfOutsideStarCountsStayInsideTheIntRange) {
    struct Case {
        const char* name;
        std::vector<StageStar> stars;
        int total;
    };
    // Totals stop at the int limits instead of wrapping. In the last case one stage is stored
    // twice, so the new count replaces the old: the step from intMin to intMax is 4294967295, too
    // large for an int, yet the total must end at intMax.
    const Case cases[] = {
        {"ordinary stars", {{1, 3}, {2, 2}}, 5},
        {"the largest count beside another star", {{1, intMax}, {2, 3}}, intMax},
        {"another star first", {{2, 3}, {1, intMax}}, intMax},
        {"the largest count twice", {{1, intMax}, {2, intMax}}, intMax},
        {"the smallest count beside a negative one", {{1, intMin}, {2, -1}}, intMin},
        {"a stage raised from the smallest count to the largest", {{1, intMin}, {1, intMax}}, intMax},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new account for each case, since stars add up over the calls below.
        Account account;
        for (const StageStar& star : c.stars) account.SetMapStarData(star, false);
        EXPECT_EQ(account.m_currentstarcount, c.total);
        EXPECT_EQ(account.m_allstarcount, c.total);
    }
}

}  // namespace
