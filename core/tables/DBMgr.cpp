/*
 * Fills the achievement table from its CSV text and answers lookups by index. LoadDataBase fetches
 * the text through csvReader, and ReadAchievementText splits it into lines and cells, converts
 * them and adds the rows to m_All. Initialize creates that store and can replace it until
 * LoadDataBase sets IsInitialize; from then on both return at once and the loaded rows stay.
 */
#include "core/tables/DBMgr.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "platform/log/Log.h"

namespace {

constexpr std::string_view missionTableFile = "Achievement_Rovivo.csv";

// Decimal integer with optional blanks around it and an optional sign, as the table's numbers
// were always written.
std::optional<int> ParseInteger(std::string_view cell) {
    const auto blank = [](char character) { return character == ' ' || character == '\t'; };
    while (!cell.empty() && blank(cell.front())) cell.remove_prefix(1);
    while (!cell.empty() && blank(cell.back())) cell.remove_suffix(1);
    // std::from_chars takes a minus but no plus, so the plus is removed first: " +12 " gives 12.
    // "1 2" and a number beyond int give none.
    if (!cell.empty() && cell.front() == '+') cell.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    if (cell.empty() || error != std::errc() || end != cell.data() + cell.size()) return std::nullopt;
    return value;
}

// The match is exact, including case. For other words the caller keeps the type carried over from
// the row before.
std::optional<int> AchievementTypeOfWord(std::string_view word) {
    if (word == "StageClear") return 1;
    if (word == "StageFail") return 2;
    if (word == "CollectStar") return 4;
    if (word == "StageContinue") return 8;
    if (word == "UseItem") return 16;
    return std::nullopt;
}

}  // namespace

// CR LF and LF CR count as one break, a lone CR or LF as one too, and two equal characters as two.
// The result has at least one line: empty text gives one empty line, and a final break gives an
// empty last line.
std::vector<std::string_view> DBMgr::SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    std::size_t position = 0;
    while (position < text.size()) {
        const char character = text[position];
        if (character != '\r' && character != '\n') {
            ++position;
            continue;
        }
        lines.push_back(text.substr(start, position - start));
        const bool pair = position + 1 < text.size() &&
                          ((character == '\r' && text[position + 1] == '\n') ||
                           (character == '\n' && text[position + 1] == '\r'));
        position += pair ? 2 : 1;
        start = position;
    }
    lines.push_back(text.substr(start));
    return lines;
}

std::vector<std::string_view> DBMgr::SplitCells(std::string_view line) {
    // quotesAfter[i] is the number of quotes from i to the end, counted from the back so that one
    // pass is enough.
    std::vector<std::size_t> quotesAfter(line.size() + 1, 0);
    for (std::size_t index = line.size(); index-- > 0;) {
        quotesAfter[index] = quotesAfter[index + 1] + (line[index] == '"' ? 1 : 0);
    }
    std::vector<std::string_view> cells;
    std::size_t start = 0;
    for (std::size_t index = 0; index < line.size(); ++index) {
        // A comma separates only when an even number of quotes follows it. In 1,"a,b",2 the commas
        // are followed by 2, 1 and 0 quotes, so the middle one stays inside its cell.
        if (line[index] == ',' && quotesAfter[index + 1] % 2 == 0) {
            cells.push_back(line.substr(start, index - start));
            start = index + 1;
        }
    }
    cells.push_back(line.substr(start));
    return cells;
}

// Strips all quotes at both ends and every backslash, but keeps quotes inside the text.
std::string DBMgr::CleanCell(std::string_view cell) {
    while (!cell.empty() && cell.front() == '"') cell.remove_prefix(1);
    while (!cell.empty() && cell.back() == '"') cell.remove_suffix(1);
    std::string cleaned(cell);
    cleaned.erase(std::remove(cleaned.begin(), cleaned.end(), '\\'), cleaned.end());
    return cleaned;
}

std::optional<AchievementRow> DBMgr::FindAchievement(int index) const {
    const DBAchievement* row = Get<DBAchievement>(index);
    if (row == nullptr) return std::nullopt;
    // Returns a copy, so the caller holds no pointer into the store.
    return AchievementRow{row->Index, row->RewardCarat, row->Type, row->Count};
}

void DBMgr::Initialize() {
    if (IsInitialize) return;
    m_All = std::make_unique<DBAll>();
    m_All->Initialize();
}

bool DBMgr::LoadDataBase() {
    if (IsInitialize) return true;
    ReadAchievement();
    IsInitialize = true;
    return true;
}

bool DBMgr::ReadAchievement() { return ReadAchievementText(csvReader.Read(missionTableFile)); }

// True means that there was a line after the header, not that a row was added. The empty text
// CsvReader gives on failure has one line and so returns false.
bool DBMgr::ReadAchievementText(std::string_view text) {
    if (!m_All) Initialize();
    const auto lines = SplitLines(text);
    if (lines.size() < 2) return false;
    // The header's width limits how many cells of each row are read.
    const std::size_t headerCells = SplitCells(lines[0]).size();

    // Values carry over from one row to the next: a short row takes the missing ones from the row
    // before it.
    int index = 0;
    int rewardCarat = 0;
    int type = 0;
    int count = 0;
    for (std::size_t lineNumber = 1; lineNumber < lines.size(); ++lineNumber) {
        const auto cells = SplitCells(lines[lineNumber]);
        // Skips blank lines, including the one after a final line break. A first cell of just two
        // quotes is not empty here; it is cleaned later and then fails as a number.
        if (cells.empty() || cells[0].empty()) continue;

        // The row is built in copies, so one that turns out unreadable leaves the carried values
        // as they were.
        int rowIndex = index;
        int rowRewardCarat = rewardCarat;
        int rowType = type;
        int rowCount = count;
        bool readable = true;
        const std::size_t used = std::min(headerCells, cells.size());
        for (std::size_t column = 0; column < used && readable; ++column) {
            const std::string cell = CleanCell(cells[column]);
            if (column == 2) {
                // An unknown word does not drop the row: it keeps the carried type, which is 0
                // before any row has set one.
                if (const auto word = AchievementTypeOfWord(cell)) {
                    rowType = *word;
                } else {
                    logging::Warning("Error ReadAchievement");
                }
                continue;
            }
            if (column > 3) continue;
            const auto number = ParseInteger(cell);
            if (!number) {
                logging::Error("DBMgr.ReadAchievement: line {0} column {1} is not a number: skipped", lineNumber + 1,
                               column + 1);
                readable = false;
                break;
            }
            (column == 0 ? rowIndex : column == 1 ? rowRewardCarat : rowCount) = *number;
        }
        if (!readable) continue;

        // Only a readable row becomes the source for the next. Under a four-cell header,
        // "1,10,StageClear,5" followed by "2,20" gives the second row type 1 and count 5.
        index = rowIndex;
        rewardCarat = rowRewardCarat;
        type = rowType;
        count = rowCount;
        // The table exists since Initialize, so Add fails here only for a taken key. The refused
        // row's values still carry over to the next row.
        if (!m_All->Add(index, DBAchievement(index, rewardCarat, type, count))) {
            logging::Error("DBMgr.ReadAchievement: line {0} repeats Index {1}: the first row stays", lineNumber + 1,
                           index);
        }
    }
    return true;
}
