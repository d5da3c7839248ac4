/*
 * Splits stage text into trimmed lines and values and converts single values to numbers. A line
 * from NonBlankLines can go to RowValues, and a value from there to ParseWholeNumber. Lines and
 * values are views into the caller's text, which must outlive them.
 */
#include "core/stages/StageTextLines.h"

#include <algorithm>
#include <charconv>

namespace stage_text {

namespace {
constexpr std::string_view kBlanks = " \t\r";
}  // namespace

std::string_view TrimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

std::vector<TextLine> NonBlankLines(std::string_view text) {
    std::vector<TextLine> lines;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        // Counted before the blank test: "a", an empty line and "b" give the numbers 1 and 3.
        ++lineNumber;
        const std::string_view line = TrimBlanks(text.substr(start, end - start));
        if (!line.empty()) lines.push_back({line, lineNumber});
        start = end + 1;
    }
    return lines;
}

std::vector<std::string_view> RowValues(std::string_view line) {
    std::vector<std::string_view> values;
    std::size_t start = 0;
    while (start <= line.size()) {
        const std::size_t end = std::min(line.find(',', start), line.size());
        const std::string_view value = TrimBlanks(line.substr(start, end - start));
        // Dropped values leave no gap: "1,,2" gives two values, so an index here is not a column
        // of the text.
        if (!value.empty()) values.push_back(value);
        start = end + 1;
    }
    return values;
}

// Trims nothing, so " 5" gives none, as do empty text, a leading plus and a number beyond int.
std::optional<int> ParseWholeNumber(std::string_view text) {
    int number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    if (error != std::errc() || stop != end) return std::nullopt;
    return number;
}

}  // namespace stage_text
