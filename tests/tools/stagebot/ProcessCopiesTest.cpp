// Trials run in copies of the process: their results come back in order whatever the number run at
// once, nothing a trial changes reaches the original, and a copy that dies gives the failed value
// without holding up the others.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "tools/stagebot/ProcessCopies.h"

namespace {

TEST(ProcessCopiesTest, ResultsComeBackInOrderWhateverRunsAtOnce) {
    for (const int parallel : {1, 3, 16}) {
        SCOPED_TRACE(parallel);
        const std::vector<int> results =
            process_copies::Run<int>(7, parallel, [](int index) { return index * index; }, -1);
        EXPECT_EQ(results, (std::vector<int>{0, 1, 4, 9, 16, 25, 36}));
    }
}

TEST(ProcessCopiesTest, WhatATrialChangesStaysInItsCopy) {
    int board = 10;
    const std::vector<int> seen = process_copies::Run<int>(
        3, 2,
        [&board](int index) {
            board += index + 1;
            return board;
        },
        -1);
    // Each copy starts from the original's 10, not from what an earlier trial left.
    EXPECT_EQ(seen, (std::vector<int>{11, 12, 13}));
    EXPECT_EQ(board, 10);
}

TEST(ProcessCopiesTest, ACopyThatDiesGivesTheFailedValue) {
    const std::vector<int> results = process_copies::Run<int>(
        3, 3,
        [](int index) {
            if (index == 1) _exit(3);
            return index + 100;
        },
        -1);
    EXPECT_EQ(results, (std::vector<int>{100, -1, 102}));
}

TEST(ProcessCopiesTest, NoTrialsGiveNoResults) {
    EXPECT_TRUE(process_copies::Run<int>(0, 4, [](int) { return 1; }, -1).empty());
}

}  // namespace
