#pragma once
// The score's arithmetic on plain values: the star gauge's width and the stars a score reaches, and
// the stage's two thresholds read from their "a,b" text.

#include <string_view>

namespace score_and_stars {

// The thresholds a stage falls back to when its own are missing or do not read.
inline constexpr int kDefaultFirstStar = 4000;
inline constexpr int kDefaultSecondStar = 20000;

struct Thresholds {
    int first = kDefaultFirstStar;
    int second = kDefaultSecondStar;
    friend bool operator==(const Thresholds&, const Thresholds&) = default;
};

// "a,b" with 0 < a <= b. Anything else (a missing stage gives "0,0") keeps the defaults and logs.
Thresholds ParseThresholds(std::string_view text, int stagenum);

// The gauge of the top bar: `firstWidth` units cover the scores 0..first, `secondWidth` more units
// the scores first..second. Each quotient is single precision and truncated toward zero; a score
// at or above `second` fills the gauge; no score draws nothing.
int GaugeWidth(int score, int first, int second, int firstWidth, int secondWidth);

// The gauge as play draws it (196 + 110 = 306 units) and as a restored stage first draws it
// (210 + 120 = 330 units).
int PlayGaugeWidth(int score, int first, int second);
int RestoredGaugeWidth(int score, int first, int second);

// 0 for no score; 1 from a score of 1; 2 above `first`; 3 above `second`.
int StarsReached(int score, int first, int second);

}  // namespace score_and_stars
