/*
 * Turns typed text into a stage id and an id back into its name, and picks the board family from
 * the number. Parsing trims the text, lets the prefix choose between map and stage, and checks the
 * number against that choice's own limit.
 */
#include "editor/board/StageId.h"

#include <cctype>

namespace {

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// A plain decimal number without sign or leading zero, at most `maximum`; nullopt otherwise.
std::optional<int> PlainNumber(std::string_view digits, int maximum) {
    // Nine digits reach at most 999999999, which fits an int, so the loop below cannot overflow
    // before the maximum is tested.
    if (digits.empty() || digits.size() > 9 || digits.front() == '0') return std::nullopt;
    int value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > maximum) return std::nullopt;
    return value;
}

constexpr std::string_view kHundredBallPrefix = "ball100_";

}  // namespace

std::optional<StageId> StageId::Parse(std::string_view typed, int maximum) {
    const std::string_view text = Trimmed(typed);
    // Text with the prefix is never retried as a stage number: "ball100_11" is refused.
    if (text.starts_with(kHundredBallPrefix)) {
        auto index = PlainNumber(text.substr(kHundredBallPrefix.size()), kHundredBallMaps);
        if (!index) return std::nullopt;
        return HundredBall(*index);
    }
    auto number = PlainNumber(text, maximum);
    if (!number) return std::nullopt;
    return Stage(*number);
}

StageId StageId::Stage(int number) { return StageId(number, false); }
StageId StageId::HundredBall(int index) { return StageId(index, true); }

std::string StageId::Name() const {
    return hundredBall ? std::string(kHundredBallPrefix) + std::to_string(number) : std::to_string(number);
}

BoardFamily StageId::Family() const {
    // Stage 151 gives Nine, stage 150 and "ball100_3" give Eleven.
    return hundredBall || number % 2 == 0 ? BoardFamily::Eleven : BoardFamily::Nine;
}
