/*
 * Checks how the balls of a volley are packed into at most one hundred objects, where an object's
 * type is the number of balls it carries. Calculate fills the counts by type and comes before the
 * other calls; TakeNext then hands out the largest type left, PeekNext shows it, and ObjectsLeft
 * tells when to stop. One test drains worked examples, and another compares Count with a
 * separately built table.
 */
#include "ball/FireTypes.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// The objects of a volley, largest first, as the sequencer takes them.
std::vector<int> TakeAll(FireTypes& types) {
    // Leaves the types empty, which the caller uses to check what TakeNext gives after the last
    // object.
    std::vector<int> taken;
    while (types.ObjectsLeft() > 0) taken.push_back(types.TakeNext());
    return taken;
}

TEST(VolleyFireTypesTest, BallsAreSharedOverAtMostOneHundredObjects) {
    struct Row {
        int balls;
        std::map<int, int> expected;  // type -> objects
    };
    // For 12345 balls, a hundred objects of 123 carry 12300, and the 45 balls left over raise 45
    // objects to 124: 55 * 123 + 45 * 124 = 12345.
    const Row rows[] = {
        {1, {{1, 1}}},
        {100, {{1, 100}}},
        {101, {{1, 99}, {2, 1}}},
        {150, {{1, 50}, {2, 50}}},
        {250, {{2, 50}, {3, 50}}},
        {5000, {{50, 100}}},
        {5001, {{50, 99}, {51, 1}}},
        {12345, {{123, 55}, {124, 45}}},
        {0, {{1, 1}}},   // a turn always fires at least one ball
        {-7, {{1, 1}}},
    };
    for (const Row& row : rows) {
        FireTypes types;
        types.Calculate(row.balls);
        std::map<int, int> made;
        int carried = 0;
        int previous = 1 << 30;
        for (int type : TakeAll(types)) {
            ++made[type];
            carried += type;
            EXPECT_LE(type, previous) << "larger objects leave first, " << row.balls;
            previous = type;
        }
        EXPECT_EQ(made, row.expected) << row.balls;
        EXPECT_EQ(carried, row.balls < 1 ? 1 : row.balls);
        EXPECT_EQ(types.TakeNext(), 1) << "nothing left gives 1";
    }
}

// The table as the game has always built it, for the counts it can hold.
std::map<int, int> DesignedTable(int balls) {
    std::map<int, int> table;
    // Unused types must be present as 0, because the caller compares every key of this table.
    for (int key = 1; key <= 50; ++key) table[key] = 0;
    int left = balls;
    for (int i = 0; i < 50; ++i) {
        if (i == 0) {
            table[1] = left >= 100 ? 100 : left;
            left = left >= 100 ? left - 100 : 0;
        } else if (left >= 100) {
            // A further full hundred moves all the objects up one type.
            table[i + 1] = 100;
            table[i] = 0;
            left -= 100;
        } else if (left < 1) {
            break;
        } else {
            table[i + 1] = left;
            // The remainder moves that many objects up. With 150, the first round gives 100
            // objects of type 1, then 50 of them become type 2.
            table[i] -= left;
            left = 0;
        }
    }
    return table;
}

TEST(VolleyFireTypesTest, MatchesTheDesignedTableUpToFiveThousand) {
    FireTypes types;
    for (int balls = 1; balls <= 5000; ++balls) {
        // The same object is used throughout, so Calculate must start afresh and keep nothing from
        // the count before.
        types.Calculate(balls);
        const std::map<int, int> designed = DesignedTable(balls);
        for (const auto& [type, count] : designed) ASSERT_EQ(types.Count(type), count) << balls << " type " << type;
    }
}

TEST(VolleyFireTypesTest, PeekShowsTheNextTypeWithoutTakingIt) {
    FireTypes types;
    types.Calculate(101);
    EXPECT_EQ(types.PeekNext(), 2);
    EXPECT_EQ(types.PeekNext(), 2);
    EXPECT_EQ(types.TakeNext(), 2);
    EXPECT_EQ(types.PeekNext(), 1);
    EXPECT_EQ(types.ObjectsLeft(), 99);
}

}  // namespace
