// The gauges' widths: the float product truncated, a full gauge exactly 506, and the mode gauge's
// run reaching its end in the time its star count gives.

#include <gtest/gtest.h>

#include "ui/result/ClearGauge.h"

namespace {

TEST(ClearGauge, WidthsOfTheBankAndTheModeGauge) {
    const struct {
        int count, size, width;
    } rows[] = {{0, 15, 0}, {1, 15, 33}, {13, 15, 438}, {14, 15, 472}, {15, 15, 506},
                {25, 30, 421}, {30, 30, 506}, {-2, 15, 0}};
    for (const auto& row : rows) EXPECT_EQ(GaugeWidth(row.count, row.size), row.width) << row.count << "/" << row.size;
}

TEST(ClearGauge, TheModeGaugeRunEndsAfterItsTime) {
    const struct {
        int stars;
        float seconds;  // when the run reaches its end
    } rows[] = {{1, 0.25f}, {4, 1.0f}, {5, 0.78125f}, {30, 30.0f / 17.2f}};
    for (const auto& row : rows) {
        EXPECT_LT(ModeGaugeRunWidth(row.seconds * 0.97f, row.stars, 100, 400), 400) << row.stars;
        EXPECT_EQ(ModeGaugeRunWidth(row.seconds * 1.001f, row.stars, 100, 400), 400) << row.stars;
    }
    EXPECT_EQ(ModeGaugeRunWidth(0.0f, 5, 421, 506), 421);
}

}  // namespace
