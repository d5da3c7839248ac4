// Builds a binary table file from a tab-separated text source.
//
//   qelvo-table-build SOURCE.tsv OUTPUT
//
// The first line names the columns as "Name:kind", kind one of int (signed 32-bit, little-endian),
// text (byte count in 7-bit groups, then UTF-8) or skip (a column for the people editing the
// source, not written). Every further non-empty line is a row; missing trailing text cells are
// empty. In text cells "\n", "\t" and "\\" stand for a line break, a tab and a backslash. The first
// int column is the row key and must be unique. The output is the row count, then the rows.

#include <charconv>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The kind decides how a cell is checked and written. A Skip column still takes its place in the
// row, so the cells after it keep lining up with the header.
enum class Kind { Int, Text, Skip };

struct Column {
    std::string name;
    Kind kind;
};

// A line with n tabs gives n + 1 cells, so "a\t\tb" becomes "a", "" and "b", a trailing tab adds
// one empty cell, and an empty line gives a single empty cell.
std::vector<std::string> SplitTabs(std::string_view line) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = line.find('\t', start);
        cells.emplace_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) return cells;
        start = tab + 1;
    }
}

// Returns false on an unknown escape or a lone backslash at the end of the cell; text then holds
// only the part read so far and must not be used.
bool Unescape(std::string_view cell, std::string& text) {
    text.clear();
    for (std::size_t index = 0; index < cell.size(); ++index) {
        if (cell[index] != '\\') {
            text += cell[index];
            continue;
        }
        if (++index == cell.size()) return false;
        switch (cell[index]) {
            case 'n': text += '\n'; break;
            case 't': text += '\t'; break;
            case '\\': text += '\\'; break;
            default: return false;
        }
    }
    return true;
}

void WriteInt32(std::string& out, std::int32_t value) {
    // Shifting the unsigned form gives the same bytes for negative values on every platform: -2 is
    // written as fe ff ff ff.
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((bits >> shift) & 0xff);
}

// Low groups go first, and the high bit marks that another byte follows. A length of 300 is
// written as ac 02: 300 & 0x7f is 0x2c, plus the mark 0x80, then 300 >> 7 is 2. Empty text is a
// single zero byte.
void WriteText(std::string& out, std::string_view text) {
    auto length = static_cast<std::uint32_t>(text.size());
    while (length >= 0x80) {
        out += static_cast<char>((length & 0x7f) | 0x80);
        length >>= 7;
    }
    out += static_cast<char>(length);
    out += text;
}

int Fail(const std::string& source, std::size_t lineNumber, const std::string& message) {
    std::cerr << source << ':' << lineNumber << ": " << message << '\n';
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: qelvo-table-build SOURCE.tsv OUTPUT\n";
        return 2;
    }
    const std::string source = argv[1];
    std::ifstream input(source, std::ios::binary);
    if (!input) return Fail(source, 0, "cannot open");
    std::string content((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());

    std::vector<std::string> lines;
    {
        std::istringstream stream(content);
        std::string line;
        while (std::getline(stream, line)) {
            // The file is read in binary, so Windows line ends keep their carriage return; left in
            // place, it would turn a last column "x:int" into an unknown kind.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
        }
    }
    if (lines.empty()) return Fail(source, 1, "no header line");

    std::vector<Column> columns;
    for (const auto& cell : SplitTabs(lines[0])) {
        // The last colon separates the kind, so a name may hold colons itself: "a:b:int" is the
        // column "a:b" of kind int.
        const std::size_t colon = cell.rfind(':');
        const std::string kind = colon == std::string::npos ? "" : cell.substr(colon + 1);
        Column column{cell.substr(0, colon), Kind::Skip};
        if (kind == "int") {
            column.kind = Kind::Int;
        } else if (kind == "text") {
            column.kind = Kind::Text;
        } else if (kind != "skip") {
            return Fail(source, 1, "column \"" + cell + "\" needs :int, :text or :skip");
        }
        columns.push_back(column);
    }

    std::string rows;
    std::int32_t rowCount = 0;
    std::set<std::int32_t> keys;
    for (std::size_t lineIndex = 1; lineIndex < lines.size(); ++lineIndex) {
        if (lines[lineIndex].empty()) continue;
        const auto cells = SplitTabs(lines[lineIndex]);
        if (cells.size() > columns.size()) return Fail(source, lineIndex + 1, "more cells than columns");
        bool keyTaken = false;
        for (std::size_t columnIndex = 0; columnIndex < columns.size(); ++columnIndex) {
            const Column& column = columns[columnIndex];
            // A missing cell is treated as empty, which is valid for text but fails the integer
            // check below.
            const std::string cell = columnIndex < cells.size() ? cells[columnIndex] : std::string();
            if (column.kind == Kind::Skip) continue;
            if (column.kind == Kind::Int) {
                std::int32_t value = 0;
                const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
                // The end check refuses trailing characters such as "12x", and from_chars itself
                // refuses leading spaces, a plus sign and values outside 32 bits.
                if (cell.empty() || error != std::errc() || end != cell.data() + cell.size()) {
                    return Fail(source, lineIndex + 1, column.name + " is not a 32-bit integer: \"" + cell + "\"");
                }
                // Only the first int column of each row goes through the key set; later int
                // columns may repeat values.
                if (!keyTaken) {
                    keyTaken = true;
                    if (!keys.insert(value).second) {
                        return Fail(source, lineIndex + 1, column.name + " " + cell + " repeats");
                    }
                }
                WriteInt32(rows, value);
            } else {
                std::string text;
                if (!Unescape(cell, text)) return Fail(source, lineIndex + 1, column.name + " has a bad escape");
                WriteText(rows, text);
            }
        }
        ++rowCount;
    }

    std::string table;
    // The count is known only after the last row, so the rows are gathered apart. The output is
    // opened after all checks, so a refused source leaves an existing output file untouched.
    WriteInt32(table, rowCount);
    table += rows;
    std::ofstream output(argv[2], std::ios::binary | std::ios::trunc);
    output.write(table.data(), static_cast<std::streamsize>(table.size()));
    if (!output) {
        std::cerr << argv[2] << ": cannot write\n";
        return 1;
    }
    return 0;
}
