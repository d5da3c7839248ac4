#include <gtest/gtest.h>

#include "play/TurnBallCount.h"

namespace {

using namespace turn_ball_count;

TEST(TurnBallCountTest, StartBallsAtTheBandEdges) {
    struct Row {
        int stage;
        int balls;
    };
    const Row rows[] = {{-5, 60},    {0, 60},     {1, 60},     {40, 60},     {41, 57},   {180, 57},
                        {181, 63},   {200, 63},   {201, 69},   {400, 69},    {401, 80},  {600, 80},
                        {601, 92},   {880, 92},   {881, 103},  {1060, 103},  {1061, 115}, {1240, 115},
                        {1241, 120}, {1420, 120}, {1421, 132}, {12000, 132}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.stage);
        EXPECT_EQ(StageStartBalls(row.stage), row.balls);
        EXPECT_EQ(StartBalls(PlayMode::Stage, row.stage), row.balls);
    }
}

TEST(TurnBallCountTest, StartBallsByMode) {
    EXPECT_EQ(StartBalls(PlayMode::HundredBall, 1500), 100);
    EXPECT_EQ(StartBalls(PlayMode::Classic, 1500), 1);
    // Values that no mode has, as a damaged number cast to a mode would give.
    EXPECT_EQ(StartBalls(static_cast<PlayMode>(3), 1), std::nullopt);
    EXPECT_EQ(StartBalls(static_cast<PlayMode>(-1), 1), std::nullopt);
}

TEST(TurnBallCountTest, PlusBalls) {
    EXPECT_EQ(BoughtPlusBalls(61), 183);
    EXPECT_EQ(VideoPlusBalls(61), 61);
}

TEST(TurnBallCountTest, PassBonusInSinglePrecision) {
    struct Row {
        bool eleven;
        int pass;
        int base;
        int volley;
    };
    // One row for every pass on each board; a base of 100 shows a multiplier moved by 0.01.
    const Row rows[] = {
        {true, 2, 60, 168},  // 2.8 x 60
        {true, 3, 100, 322},  // 3.22 x 100
        {true, 4, 50, 182},  // 3.64 x 50
        {true, 5, 100, 406},  // 4.06 x 100
        {true, 6, 100, 448},  // 4.48 x 100
        {true, 7, 10, 49},   // 4.9f x 10 = 48.999996
        {false, 2, 100, 280}, // 2.8 x 100
        {false, 3, 100, 350}, // 3.5 x 100
        {false, 4, 60, 251}, // 4.2f x 60 is 251.99998, rounded down
        {false, 5, 10, 49},
        {false, 6, 50, 50},  // beyond the 9-column range: no bonus
        {true, 8, 50, 50},
        {true, 1, 50, 50},
        {true, 0, 50, 50},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.eleven << " " << row.pass << " " << row.base);
        EXPECT_EQ(VolleyBallCount(0.0f, PassBallCount(BoardFamily::Of(row.eleven), row.pass, row.base), 0), row.volley);
    }
    EXPECT_EQ(PassMultiplier(BoardFamily::kNine, 6), std::nullopt);
    EXPECT_EQ(PassMultiplier(BoardFamily::kEleven, 7), 4.9f);
}

TEST(TurnBallCountTest, VolleyAddsLineDestroyAndBoughtBalls) {
    EXPECT_EQ(VolleyBallCount(0.0f, 60.0f, 180), 240);
    EXPECT_EQ(VolleyBallCount(3.0f, PassBallCount(BoardFamily::kNine, 4, 60), 0), 254);
    EXPECT_EQ(VolleyBallCount(0.5f, 60.0f, 0), 60);
}

}  // namespace
