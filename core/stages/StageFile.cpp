#include "core/stages/StageFile.h"

#include "core/stages/StageTextLines.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace {

using stage_text::kSeparator;
using stage_text::NonBlankLines;
using stage_text::ParseWholeNumber;
using stage_text::RowValues;
using stage_text::TextLine;
using stage_text::TrimBlanks;

StageFileParse Refuse(int lineNumber, std::string reason) {
    StageFileParse result;
    result.error = {lineNumber, std::move(reason)};
    return result;
}

}  // namespace

StageFileParse StageFile::Parse(std::string_view text) {
    const std::vector<TextLine> lines = NonBlankLines(text);
    const int lineTotal = static_cast<int>(lines.size());

    int separator = -1;
    for (int i = lineTotal - 1; i >= 1; --i) {
        if (lines[i].text == kSeparator) {
            separator = i;
            break;
        }
    }
    const int lastLineNumber = lines.empty() ? 1 : lines.back().lineNumber;
    if (separator < 0) return Refuse(lastLineNumber, "no \"[data]\" line separates kinds from hit points");
    if (separator == 1) return Refuse(lines[1].lineNumber, "no kind rows before \"[data]\"");

    StageFileParse result;
    // Kind rows: line i holds row y = separator - 1 - i, so the last kind row is the bottom row.
    const int rowCount = separator - 1;
    std::vector<std::size_t> rowStart(rowCount, 0);  // cells of row y: [rowStart[y], rowStart[y] + rowWidth[y])
    std::vector<std::size_t> rowWidth(rowCount, 0);
    for (int i = 1; i < separator; ++i) {
        const int row = separator - 1 - i;
        const auto values = RowValues(lines[i].text);
        rowStart[row] = result.cells.size();
        rowWidth[row] = values.size();
        for (std::size_t column = 0; column < values.size(); ++column) {
            const auto kind = ParseBrickType(values[column]);
            if (!kind) {
                return Refuse(lines[i].lineNumber,
                              "kind \"" + std::string(values[column]) + "\" is neither a kind name nor a number");
            }
            const float x = static_cast<float>(column);
            const float y = static_cast<float>(row);
            result.cells.emplace_back(*kind, 0, x, y, false, 1, false, y, nullptr, nullptr, 1, 1);
        }
    }

    // Hit-point rows pair up with the kind rows from the bottom: line i holds row lineTotal - 1 - i.
    // Value k of a row meets the row's k-th cell, which is the cell of column k.
    for (int i = separator + 1; i < lineTotal; ++i) {
        const int row = lineTotal - 1 - i;
        const auto values = RowValues(lines[i].text);
        const std::size_t width = row < rowCount ? rowWidth[row] : 0;
        if (values.size() > width) {
            return Refuse(lines[i].lineNumber, "hit-point row has more values than its kind row");
        }
        for (std::size_t column = 0; column < values.size(); ++column) {
            const auto hitPoints = ParseWholeNumber(values[column]);
            if (!hitPoints) {
                return Refuse(lines[i].lineNumber,
                              "hit points \"" + std::string(values[column]) + "\" are not a whole number");
            }
            result.cells[rowStart[row] + column].hp = *hitPoints;
        }
    }

    for (StateIn& cell : result.cells) {
        if (IsBreakable(cell.bricktype) && cell.hp <= 0) {
            result.repairs.push_back({static_cast<int>(cell.brickpos_x), static_cast<int>(cell.brickpos_y), cell.hp});
            cell.hp = 1;
        }
    }

    // The stage builder walks the list bottom-up.
    std::stable_sort(result.cells.begin(), result.cells.end(),
                     [](const StateIn& a, const StateIn& b) { return a.brickpos_y < b.brickpos_y; });
    result.lineCount = (lineTotal - 2) / 2;
    result.succeeded = true;
    return result;
}
