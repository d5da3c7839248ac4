#pragma once
// How a stage text splits, the same for the game's reader and the level editor's: lines at LF (a
// CR before it belongs to the line end) with blank lines dropped, values at "," with empty or
// blank values dropped, whole numbers in plain decimal.

#include <optional>
#include <string_view>
#include <vector>

namespace stage_text {

inline constexpr std::string_view kSeparator = "[data]";

struct TextLine {
    std::string_view text;  // blanks and the CR of CR LF removed
    int lineNumber = 0;     // 1-based, blank lines counted
};

std::string_view TrimBlanks(std::string_view text);
std::vector<TextLine> NonBlankLines(std::string_view text);
std::vector<std::string_view> RowValues(std::string_view line);
std::optional<int> ParseWholeNumber(std::string_view text);

}  // namespace stage_text
