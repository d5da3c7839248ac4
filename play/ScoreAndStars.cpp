/*
 * Turns a score into gauge units and stars, and reads from text the two thresholds both depend on.
 * Parsing yields either a pair with 0 < first <= second or the defaults. Both gauge variants share
 * one two-segment formula and differ just in their segment widths.
 */
#include "play/ScoreAndStars.h"

#include <charconv>
#include <string>

#include "platform/log/Log.h"

namespace score_and_stars {

namespace {

bool ParseWhole(std::string_view text, int& value) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Trailing text fails too: in "10,20,30" the second part is "20,30", where from_chars stops at
    // the comma.
    return error == std::errc() && stop == end;
}

}  // namespace

Thresholds ParseThresholds(std::string_view text, int stagenum) {
    const std::size_t comma = text.find(',');
    Thresholds parsed;
    if (comma != std::string_view::npos && ParseWhole(text.substr(0, comma), parsed.first) &&
        ParseWhole(text.substr(comma + 1), parsed.second) && parsed.first > 0 && parsed.first <= parsed.second) {
        return parsed;
    }
    logging::Warning("Game.OnBegin: stage {0} has no usable star thresholds (\"{1}\"); using {2},{3}", stagenum,
                     std::string(text), kDefaultFirstStar, kDefaultSecondStar);
    // A fresh object, since `parsed` may already hold a first value whose partner failed.
    return Thresholds{};
}

int GaugeWidth(int score, int first, int second, int firstWidth, int secondWidth) {
    if (score < 1) return 0;
    if (score <= first) {
        const float perPoint = static_cast<float>(firstWidth) / static_cast<float>(first);
        const float width = perPoint * static_cast<float>(score);
        return static_cast<int>(width);
    }
    if (score < second) {
        // Equal thresholds never get here, so the divisor is not zero. In play, 10000 points with
        // 4000,20000 give 110 / 16000 * 6000 = 41.25, cut to 41, plus 196: 237.
        const float perPoint = static_cast<float>(secondWidth) / static_cast<float>(second - first);
        const float width = perPoint * static_cast<float>(score - first);
        return static_cast<int>(width) + firstWidth;
    }
    return firstWidth + secondWidth;
}

int PlayGaugeWidth(int score, int first, int second) { return GaugeWidth(score, first, second, 196, 110); }
int RestoredGaugeWidth(int score, int first, int second) { return GaugeWidth(score, first, second, 210, 120); }

int StarsReached(int score, int first, int second) {
    if (score < 1) return 0;
    // Strictly above: with 4000,20000 a score of 20000 earns 2 stars, though its gauge is full.
    if (score > second) return 3;
    if (score > first) return 2;
    return 1;
}

}  // namespace score_and_stars
