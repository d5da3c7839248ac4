// Colour tiers: the board's thresholds and limit line.

#include <gtest/gtest.h>

#include "board/pieces/ColourTiers.h"

namespace {

// Two tables pin down how the colour thresholds follow from the smallest and largest hit points,
// and where the limit line falls. Each threshold adds a truncated number of eighths of the range
// to the smallest value: for 10 to 90 one eighth is 10, so the first is 20.
TEST(ColourTiers, ThresholdsSplitTheRangeInEighthsTruncated) {
    struct Case {
        int smallest, largest;
        ColourTiers::Thresholds expected;
    };
    const Case cases[] = {
        {10, 90, {20, 30, 40, 50, 60, 70, 80, 90}},
        {7, 7, {7, 7, 7, 7, 7, 7, 7, 7}},
        {1, 8, {1, 2, 3, 4, 5, 6, 7, 8}},      // 7 x 0.125 = 0.875 truncates to 0
        {0, 0, {0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColourTiers::ThresholdsFor(c.smallest, c.largest), c.expected) << c.smallest << ".." << c.largest;
    }
}

// Without the check the larger number wins as it is: 4 shown against 7 gives 7. With it both sides
// are raised first, so 3 shown against 5 gives 6.
TEST(ColourTiers, LimitLineFollowsTheTurnCount) {
    struct Case {
        bool check;
        int highestShown, turncount;
        bool eleven;
        int expected;
    };
    const Case cases[] = {
        {true, 3, 0, false, 6},    // max(3 + 1, 5 + 1)
        {true, 9, 0, false, 10},   // max(9 + 1, 5 + 1)
        {true, 0, 2, true, 10},    // no brick shown: 8 + 2
        {false, 4, 1, true, 7},    // max(4, 7)
        {false, 12, 1, false, 12},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColourTiers::LimitLine(c.check, c.highestShown, c.turncount, BoardFamily::Of(c.eleven)), c.expected)
            << c.check << " " << c.highestShown << " " << c.turncount << " " << c.eleven;
    }
}

}  // namespace
