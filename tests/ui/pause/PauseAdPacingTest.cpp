// How often a way out of the pause menu brings an interstitial first: runs of leaves in a row from
// fresh counters, each row the ads that come and the counters after.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/pause/PauseAdPacing.h"

namespace {

using pause_ads::Counters;
using pause_ads::Leave;
using pause_ads::Situation;

// Each row plays several leaves through CountLeave on one set of counters, then compares the ads
// that came and the counters left over. The length of `ads` sets how many leaves are made, so the
// expected string is also the script.
struct Row {
    const char* name;
    Situation situation;
    Counters before;
    std::string ads;  // one letter a leave: 'A' an interstitial first, '-' none
    Counters after;
};

TEST(PauseAdPacingTest, TheLeavesInARowBringTheirInterstitialsByModeStageAndProgress) {
    // An interstitial sets its counter back to 0, so "--A--" at every third leave counts 1, 2, ad,
    // 1, 2 and ends at 2. Stage restarts count in the second counter, classic and hundred balls in
    // the third. The stage rows that never show an ad start from 1, 1, 1, so that either a count
    // or a reset would be seen.
    const std::vector<Row> rows{
        {"stage 30 home: every second", {PlayMode::Stage, Leave::Home, 30, 29, false}, {}, "-A-A", {0, 0, 0}},
        {"stage 30 restart: every third", {PlayMode::Stage, Leave::Restart, 30, 29, false}, {}, "--A--A", {0, 0, 0}},
        {"stage 50 home: every time", {PlayMode::Stage, Leave::Home, 50, 49, false}, {}, "AAA", {0, 0, 0}},
        {"stage 50 restart: every second", {PlayMode::Stage, Leave::Restart, 50, 49, false}, {}, "-A-", {0, 1, 0}},
        {"stage 12, nothing beyond 14: never, nothing counted", {PlayMode::Stage, Leave::Home, 12, 14, false}, {1, 1, 1},
         "----", {1, 1, 1}},
        {"stage 12 replayed after clearing 15: counted", {PlayMode::Stage, Leave::Home, 12, 15, false}, {}, "-A", {0, 0, 0}},
        {"stage 16 by a beginner: counted", {PlayMode::Stage, Leave::Restart, 16, 14, false}, {}, "--A", {0, 0, 0}},
        {"classic, last cleared 20: every time", {PlayMode::Classic, Leave::Home, 0, 20, false}, {}, "AA", {0, 0, 0}},
        {"classic, last cleared 10: every third", {PlayMode::Classic, Leave::Restart, 0, 10, false}, {}, "--A--",
         {0, 0, 2}},
        {"hundred balls count with classic", {PlayMode::HundredBall, Leave::Home, 0, 10, false}, {0, 0, 2}, "A",
         {0, 0, 0}},
        {"ads bought off: never, nothing counted", {PlayMode::Stage, Leave::Home, 60, 59, true}, {1, 1, 1}, "---",
         {1, 1, 1}},
        {"ads bought off in classic", {PlayMode::Classic, Leave::Home, 0, 20, true}, {}, "--", {0, 0, 0}},
    };
    for (const Row& row : rows) {
        // A copy, since CountLeave changes the counters it is given and each leave must go on from
        // the one before.
        Counters counters = row.before;
        std::string ads;
        for (size_t leave = 0; leave < row.ads.size(); ++leave) ads += pause_ads::CountLeave(row.situation, counters) ? 'A' : '-';
        EXPECT_EQ(ads, row.ads) << row.name;
        EXPECT_EQ(counters, row.after) << row.name;
    }
}

}  // namespace
