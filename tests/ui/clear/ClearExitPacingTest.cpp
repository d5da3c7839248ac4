// When leaving the result screen shows an interstitial: a run of exits per situation, starting from
// the counters a first profile has (3 and 3), each exit's outcome written out.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/result/ClearExitPacing.h"

namespace {

TEST(ClearExitPacing, ExitsShowInterstitialsAtTheirPace) {
    struct Row {
        const char* what;
        ClearExitSituation situation;
        std::string shown;  // one letter per exit: A an interstitial, - none
    };
    const std::vector<Row> rows{
        {"stage 12 before stage 15 was cleared", {PlayMode::Stage, 12, 11, false, false}, "-----"},
        {"stage 12 once stage 15 was cleared", {PlayMode::Stage, 12, 20, false, false}, "A-A-A"},
        {"stage 30: every second exit", {PlayMode::Stage, 30, 29, false, false}, "A-A-A"},
        {"stage 60: every exit", {PlayMode::Stage, 60, 59, false, false}, "AAAAA"},
        {"hundred balls before stage 15", {PlayMode::HundredBall, 0, 10, false, false}, "A--A--A"},
        {"classic after stage 15", {PlayMode::Classic, 0, 15, false, false}, "AAA"},
        {"ads bought off", {PlayMode::Stage, 60, 59, true, false}, "---"},
        {"after the +30 video", {PlayMode::Classic, 0, 40, false, true}, "---"},
    };
    for (const Row& row : rows) {
        int stageCounter = 3;
        int modeCounter = 3;
        std::string shown;
        for (std::size_t exit = 0; exit < row.shown.size(); ++exit) {
            const ClearExitPacing pacing = PaceClearExit(row.situation, stageCounter, modeCounter);
            shown += pacing.showInterstitial ? 'A' : '-';
            stageCounter = pacing.stageCounter;
            modeCounter = pacing.modeCounter;
        }
        EXPECT_EQ(shown, row.shown) << row.what;
    }
}

TEST(ClearExitPacing, TheFirstStagesLeaveTheCounterAsItWas) {
    EXPECT_EQ(PaceClearExit({PlayMode::Stage, 12, 14, false, false}, 1, 2), (ClearExitPacing{false, 1, 2}));
    // The other modes count in their own counter only.
    EXPECT_EQ(PaceClearExit({PlayMode::HundredBall, 0, 3, false, false}, 1, 0), (ClearExitPacing{false, 1, 1}));
    EXPECT_EQ(PaceClearExit({PlayMode::Stage, 40, 39, false, false}, 1, 2), (ClearExitPacing{true, 0, 2}));
}

}  // namespace
