#include "editor/files/StageText.h"

#include "core/stages/StageTextLines.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <vector>

namespace {

using stage_text::kSeparator;
using stage_text::NonBlankLines;
using stage_text::TextLine;
using stage_text::TrimBlanks;
constexpr std::string_view kLineEnd = "\r\n";

// ---- Writing ----

struct WrittenCell {
    // Both fields stay 0 for a place that no record fills, and are written that way.
    int kind = 0;
    int hp = 0;
};

// The cells to write, line 1 first, each line in column order; places the snapshot does not give
// stay empty.
std::vector<std::vector<WrittenCell>> CellsToWrite(const BoardSnapshot& snapshot, BoardFamily family) {
    const int columns = ColumnsOf(family);
    // Every line up to the highest one holding anything: an empty line in the middle or an upper
    // line of items only must come back where it was.
    int lines = MinimumLinesOf(family);
    for (const auto& [line, records] : snapshot) {
        for (const StateIn_Map& record : records) {
            // Records beyond the family's width do not count here, since the copy below drops
            // them; counting them would add empty lines at the top.
            if (record.bricktype != BrickType::None && record.Column() <= columns) lines = std::max(lines, record.Line());
        }
    }
    std::vector<std::vector<WrittenCell>> cells(static_cast<std::size_t>(lines),
                                                std::vector<WrittenCell>(static_cast<std::size_t>(columns)));
    for (const auto& [line, records] : snapshot) {
        for (const StateIn_Map& record : records) {
            // An empty record may lie above the highest filled line, and a record may lie outside
            // the width. This test keeps both from indexing past the grid. If two records name the
            // same cell, the later one wins.
            if (record.Line() < 1 || record.Line() > lines || record.Column() < 1 || record.Column() > columns) continue;
            cells[static_cast<std::size_t>(record.Line() - 1)][static_cast<std::size_t>(record.Column() - 1)] = {
                ToInt(record.bricktype), record.hp};
        }
    }
    return cells;
}

void AppendLine(std::string& text, std::string_view line) {
    text += line;
    text += kLineEnd;
}

// ---- Reading ----

StageTextRead Refuse(int lineNumber, const std::string& reason) {
    // Returns a fresh result, so records gathered before the fault never reach the caller.
    StageTextRead read;
    read.error = "line " + std::to_string(lineNumber) + ": " + reason;
    return read;
}

}  // namespace

std::string WriteStageText(const BoardSnapshot& snapshot, BoardFamily family) {
    const auto cells = CellsToWrite(snapshot, family);
    std::string text;
    // Both halves go through this one lambda, which gives them the same line count and width, as
    // ReadStageText demands. Only the value taken from each cell differs.
    auto appendHalf = [&](auto valueOf) {
        AppendLine(text, kSeparator);
        // The top line first: the game counts lines from the bottom of the file.
        for (auto line = cells.rbegin(); line != cells.rend(); ++line) {
            std::string values;
            // The comma follows the last value too: 1, 0 and 3 become "1,0,3,".
            for (const WrittenCell& cell : *line) values += std::to_string(valueOf(cell)) + ",";
            AppendLine(text, values);
        }
    };
    appendHalf([](const WrittenCell& cell) { return cell.kind; });
    appendHalf([](const WrittenCell& cell) { return cell.hp; });
    return text;
}

StageTextRead ReadStageText(std::string_view text) {
    const std::vector<TextLine> lines = NonBlankLines(text);
    const int lineTotal = static_cast<int>(lines.size());
    const int lastLineNumber = lines.empty() ? 1 : lines.back().lineNumber;

    // The first line is skipped whatever it holds; the separator is the last "[data]" after it.
    int separator = -1;
    // The search stops at index 1, so a "[data]" that stands only on the first line does not count
    // as the separator.
    for (int i = lineTotal - 1; i >= 1; --i) {
        if (lines[static_cast<std::size_t>(i)].text == kSeparator) {
            separator = i;
            break;
        }
    }
    if (separator < 0) return Refuse(lastLineNumber, "no second \"[data]\" line separates kinds from hit points");
    // Index 0 is the skipped line, so with 18 non-blank lines and the separator at index 9 there
    // are 8 kind lines and 18 - 9 - 1 = 8 hit-point lines.
    const int kindLines = separator - 1;
    const int hpLines = lineTotal - separator - 1;
    // Index 1 exists here: with no kind lines it is the separator itself.
    if (kindLines == 0) return Refuse(lines[1].lineNumber, "no kind lines before the second \"[data]\"");
    if (hpLines != kindLines) {
        return Refuse(lastLineNumber, std::to_string(kindLines) + " kind lines but " + std::to_string(hpLines) +
                                          " hit-point lines");
    }

    StageTextRead read;
    read.lines = kindLines;
    // Kind line k (0 = top) and hit-point line k describe board line kindLines - k.
    for (int k = 0; k < kindLines; ++k) {
        const TextLine& kindLine = lines[static_cast<std::size_t>(1 + k)];
        const TextLine& hpLine = lines[static_cast<std::size_t>(separator + 1 + k)];
        const auto kinds = stage_text::RowValues(kindLine.text);
        const auto hps = stage_text::RowValues(hpLine.text);
        const int width = static_cast<int>(kinds.size());
        if (width == 0) return Refuse(kindLine.lineNumber, "a kind line without values");
        // The top line sets the width that the other kind lines must match.
        if (k == 0) read.columns = width;
        if (width != read.columns) {
            return Refuse(kindLine.lineNumber, std::to_string(width) + " values where the first kind line has " +
                                                   std::to_string(read.columns));
        }
        if (hps.size() != kinds.size()) {
            return Refuse(hpLine.lineNumber, std::to_string(hps.size()) + " hit-point values for " +
                                                 std::to_string(width) + " kinds");
        }
        const int boardLine = kindLines - k;
        std::vector<StateIn_Map>& records = read.records[boardLine];
        for (int column = 0; column < width; ++column) {
            const auto value = static_cast<std::size_t>(column);
            const auto kind = ParseBrickType(kinds[value]);
            if (!kind) {
                return Refuse(kindLine.lineNumber,
                              "kind \"" + std::string(kinds[value]) + "\" is neither a kind name nor a number");
            }
            const auto hp = stage_text::ParseWholeNumber(hps[value]);
            if (!hp) {
                return Refuse(hpLine.lineNumber,
                              "hit points \"" + std::string(hps[value]) + "\" are not a whole number");
            }
            records.emplace_back(*kind, *hp, static_cast<float>(column), static_cast<float>(boardLine - 1));
        }
    }
    read.ok = true;
    return read;
}
