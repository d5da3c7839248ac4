/*
 * Checks gauge widths and star counts against a score table, then feeds threshold text to the
 * parser, which accepts a pair whole or returns 4000 and 20000.
 */
#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "play/ScoreAndStars.h"

namespace {

using namespace score_and_stars;

TEST(ScoreAndStarsTest, GaugeAndStarsByScore) {
    struct Row {
        int score;
        int first;
        int second;
        int playWidth;
        int restoredWidth;
        int stars;
    };
    // Between the thresholds the play gauge grows from 196 to 306: 12000 is halfway from 4000 to
    // 20000, so 196 + 55 = 251. A score equal to a threshold does not earn the next star yet: 4000
    // gives 1, 4001 gives 2.
    const Row rows[] = {
        {0, 4000, 20000, 0, 0, 0},
        {1000, 4000, 20000, 49, 52, 1},
        {4000, 4000, 20000, 196, 210, 1},
        {1200, 1200, 3000, 195, 210, 1},  // 196 / 1200 x 1200 in single precision: 195.99998
        {4001, 4000, 20000, 196, 210, 2},
        {12000, 4000, 20000, 251, 270, 2},
        {20000, 4000, 20000, 306, 330, 2},
        {20001, 4000, 20000, 306, 330, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.score);
        EXPECT_EQ(PlayGaugeWidth(row.score, row.first, row.second), row.playWidth);
        EXPECT_EQ(RestoredGaugeWidth(row.score, row.first, row.second), row.restoredWidth);
        EXPECT_EQ(StarsReached(row.score, row.first, row.second), row.stars);
    }
}

TEST(ScoreAndStarsTest, ThresholdsReadOrKeepTheDefaults) {
    EXPECT_EQ(ParseThresholds("1200,3000", 7), (Thresholds{1200, 3000}));
    EXPECT_EQ(ParseThresholds(" 5 , 5 ", 7), (Thresholds{5, 5}));
    for (const char* text : {"", "0,0", "1200", "abc,3000", "1200,3000x", "3000,1200", "-1,5", "1200;3000"}) {
        SCOPED_TRACE(text);
        // A new capture for each text, so the count below is one log line per rejected text.
        logging::Capture capture;
        EXPECT_EQ(ParseThresholds(text, 7), (Thresholds{4000, 20000}));
        EXPECT_EQ(capture.Lines().size(), 1u);
    }
}

}  // namespace
