#include "editor/files/StageText.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <vector>

namespace {

constexpr std::string_view kSeparator = "[data]";
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kBlanks = " \t\r";

// ---- Writing ----

struct WrittenCell {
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
            if (record.bricktype != BrickType::None && record.Column() <= columns) lines = std::max(lines, record.Line());
        }
    }
    std::vector<std::vector<WrittenCell>> cells(static_cast<std::size_t>(lines),
                                                std::vector<WrittenCell>(static_cast<std::size_t>(columns)));
    for (const auto& [line, records] : snapshot) {
        for (const StateIn_Map& record : records) {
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

std::string_view TrimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

struct TextLine {
    std::string_view text;
    int lineNumber = 0;  // 1-based, blank lines counted
};

// Split as the game splits: at LF, a CR before it belonging to the line end; blank lines dropped.
std::vector<TextLine> NonBlankLines(std::string_view text) {
    std::vector<TextLine> lines;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        ++lineNumber;
        const std::string_view line = TrimBlanks(text.substr(start, end - start));
        if (!line.empty()) lines.push_back({line, lineNumber});
        start = end + 1;
    }
    return lines;
}

std::vector<std::string_view> LineValues(std::string_view line) {
    std::vector<std::string_view> values;
    std::size_t start = 0;
    while (start <= line.size()) {
        const std::size_t end = std::min(line.find(',', start), line.size());
        const std::string_view value = TrimBlanks(line.substr(start, end - start));
        if (!value.empty()) values.push_back(value);
        start = end + 1;
    }
    return values;
}

std::optional<int> WholeNumber(std::string_view text) {
    int number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    if (error != std::errc() || stop != end) return std::nullopt;
    return number;
}

StageTextRead Refuse(int lineNumber, const std::string& reason) {
    StageTextRead read;
    read.error = "line " + std::to_string(lineNumber) + ": " + reason;
    return read;
}

}  // namespace

std::string WriteStageText(const BoardSnapshot& snapshot, BoardFamily family) {
    const auto cells = CellsToWrite(snapshot, family);
    std::string text;
    auto appendHalf = [&](auto valueOf) {
        AppendLine(text, kSeparator);
        // The top line first: the game counts lines from the bottom of the file.
        for (auto line = cells.rbegin(); line != cells.rend(); ++line) {
            std::string values;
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
    for (int i = lineTotal - 1; i >= 1; --i) {
        if (lines[static_cast<std::size_t>(i)].text == kSeparator) {
            separator = i;
            break;
        }
    }
    if (separator < 0) return Refuse(lastLineNumber, "no second \"[data]\" line separates kinds from hit points");
    const int kindLines = separator - 1;
    const int hpLines = lineTotal - separator - 1;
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
        const auto kinds = LineValues(kindLine.text);
        const auto hps = LineValues(hpLine.text);
        const int width = static_cast<int>(kinds.size());
        if (width == 0) return Refuse(kindLine.lineNumber, "a kind line without values");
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
            const auto hp = WholeNumber(hps[value]);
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
