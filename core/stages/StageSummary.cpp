/*
 * Reads summary text into rows and, in the other direction, computes and formats the row of a
 * stage from its cells. Parse cuts the text at line feeds, each line at blanks and each piece at
 * commas, all through ForEachPiece; ReadRecord appends a row only when all four fields convert.
 * RowOfStage and FormatRow produce a record that Parse can read back.
 */
#include "core/stages/StageSummary.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

#include "platform/log/Log.h"

namespace {

constexpr int kGroupSize = 9;

std::string_view TrimWhiteSpace(std::string_view text) {
    constexpr std::string_view white = " \t\r\n\v\f";
    const auto first = text.find_first_not_of(white);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(white);
    return text.substr(first, last - first + 1);
}

// The whole trimmed text must be used up: "12x" gives none, and so do "+5" and a number beyond
// int, while "-5" is accepted. Trimming also removes the CR that a line's last field still
// carries.
std::optional<int> ParseWholeNumber(std::string_view text) {
    text = TrimWhiteSpace(text);
    int number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return number;
}

template <typename OnPiece>
void ForEachPiece(std::string_view text, char separator, OnPiece onPiece) {
    // The bound includes text.size(), so empty text gives one empty piece and a trailing separator
    // an empty last one.
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(separator, start), text.size());
        onPiece(text.substr(start, end - start));
        start = end + 1;
    }
}

void ReadRecord(std::string_view record, std::string_view resourceName, std::vector<MapXML_Score_Schema>& rows) {
    std::array<std::string_view, 4> fields;
    std::size_t fieldCount = 0;
    ForEachPiece(record, ',', [&](std::string_view field) {
        // Counting goes on past the fourth field without storing it, so a longer record is noticed
        // and the array is not overrun.
        if (fieldCount < fields.size()) fields[fieldCount] = field;
        ++fieldCount;
    });
    // A blank after a comma also leads here: "1, 90,8,10" is cut into "1," and "90,8,10", with two
    // and three fields.
    if (fieldCount != fields.size()) return;

    std::array<int, 4> numbers{};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const auto number = ParseWholeNumber(fields[i]);
        if (!number) {
            logging::Warning("Stage summary {0}: record \"{1}\" skipped, \"{2}\" is not a whole number", resourceName,
                             TrimWhiteSpace(record), TrimWhiteSpace(fields[i]));
            return;
        }
        numbers[i] = *number;
    }
    rows.emplace_back(numbers[0], numbers[1], numbers[2], numbers[3]);
}

}  // namespace

std::vector<MapXML_Score_Schema> StageSummary::Parse(std::string_view text, std::string_view resourceName) {
    std::vector<MapXML_Score_Schema> rows;
    ForEachPiece(text, '\n', [&](std::string_view line) {
        ForEachPiece(line, ' ', [&](std::string_view record) { ReadRecord(record, resourceName, rows); });
    });
    return rows;
}

MapXML_Score_Schema StageSummary::RowOfStage(int stage, const std::vector<StateIn>& cells) {
    MapXML_Score_Schema row(stage, 0, 0, 0);
    int inGroup = 0;
    int bricksInGroup = 0;
    auto takeValue = [&](BrickType kind) {
        ++inGroup;
        if (IsBrickKind(kind)) ++bricksInGroup;
        if (inGroup < kGroupSize) return;
        // A group with 4 bricks adds 9 to Total and 5 to Blank, so Total - Blank stays the brick
        // count of the whole groups.
        if (bricksInGroup > 0) {
            row.Total += kGroupSize;
            row.Blank += kGroupSize - bricksInGroup;
            row.LineCount += 1;
        }
        inGroup = 0;
        bricksInGroup = 0;
    };

    // The cells come bottom row first; file order is top row first, each row left to right.
    std::size_t rowEnd = cells.size();
    // Walks the rows from the back of the list. A row is a run of neighbouring cells with equal
    // brickpos_y, so its cells must lie together.
    while (rowEnd > 0) {
        std::size_t rowBegin = rowEnd - 1;
        while (rowBegin > 0 && cells[rowBegin - 1].brickpos_y == cells[rowEnd - 1].brickpos_y) --rowBegin;
        for (std::size_t i = rowBegin; i < rowEnd; ++i) takeValue(cells[i].bricktype);
        rowEnd = rowBegin;
    }
    return row;
}

std::string StageSummary::FormatRow(const MapXML_Score_Schema& row) {
    return std::to_string(row.Stage) + "," + std::to_string(row.Total) + "," + std::to_string(row.Blank) + "," +
           std::to_string(row.LineCount) + "\r\n";
}
