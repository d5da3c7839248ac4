#include <gtest/gtest.h>

#include <algorithm>

#include "editor/board/PictureTable.h"
#include "editor/files/StageText.h"

namespace {

std::string Lines(std::initializer_list<std::string_view> lines) {
    std::string text;
    for (std::string_view line : lines) (text += line) += "\r\n";
    return text;
}

std::string Repeated(std::string_view line, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) (text += line) += "\r\n";
    return text;
}

// The board drawn from records, then written as the save button writes it.
std::string WrittenBoard(int lineCount, BoardFamily family, const std::vector<StateIn_Map>& records) {
    EditorBoard board(lineCount);
    board.SetFamily(family);
    board.ClearMap();
    BoardSnapshot drawn;
    for (const StateIn_Map& record : records) drawn[record.Line()].push_back(record);
    DrawRecords(board, drawn, family);
    return WriteStageText(SnapshotOf(board), family);
}

StateIn_Map At(BrickType kind, int hp, int line, int column, int temphp2 = 0) {
    return StateIn_Map(kind, hp, static_cast<float>(column - 1), static_cast<float>(line - 1), temphp2);
}

constexpr std::string_view kEmptyNine = "0,0,0,0,0,0,0,0,0,";
constexpr std::string_view kEmptyEleven = "0,0,0,0,0,0,0,0,0,0,0,";

}  // namespace

// A board of 10 lines with a plain brick and a plus item on line 1 and an LT triangle on line 3:
// the empty lines 9 and 10 are left out, every value has its comma, every line its CR LF.
TEST(StageTextWriter, NineColumnBoardIsWrittenByteForByte) {
    const std::string written = WrittenBoard(10, BoardFamily::Nine,
                                             {At(BrickType::Normal, 5, 1, 1), At(BrickType::ItemPlus1, 0, 1, 2),
                                              At(BrickType::Triangle_LT, 12, 3, 9)});
    const std::string expected = Lines({"[data]"}) + Repeated(kEmptyNine, 5) + Lines({"0,0,0,0,0,0,0,0,4,"}) +
                                 Repeated(kEmptyNine, 1) + Lines({"1,101,0,0,0,0,0,0,0,", "[data]"}) +
                                 Repeated(kEmptyNine, 5) + Lines({"0,0,0,0,0,0,0,0,12,"}) + Repeated(kEmptyNine, 1) +
                                 Lines({"5,0,0,0,0,0,0,0,0,"});
    EXPECT_EQ(written, expected);
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 18);
}

// An 11-column board writes 11 values a line and at least 10 lines; a doubled brick writes its
// plain kind with its hit points.
TEST(StageTextWriter, ElevenColumnBoardKeepsTenLinesAndAllColumns) {
    const std::string written = WrittenBoard(
        60, BoardFamily::Eleven, {At(BrickType::Normal, 10, 1, 11, 2), At(BrickType::NMNormal_ND, 0, 2, 1)});
    const std::string expected = Lines({"[data]"}) + Repeated(kEmptyEleven, 8) +
                                 Lines({"16,0,0,0,0,0,0,0,0,0,0,", "0,0,0,0,0,0,0,0,0,0,1,", "[data]"}) +
                                 Repeated(kEmptyEleven, 9) + Lines({"0,0,0,0,0,0,0,0,0,0,10,"});
    EXPECT_EQ(written, expected);
}

// Lines up to the highest one holding anything are all written: an empty gap line stays, so
// line 12 comes back as line 12, and a top line of plus items only is kept.
TEST(StageTextWriter, GapLinesAndItemOnlyTopLinesAreKept) {
    const std::string written = WrittenBoard(
        60, BoardFamily::Nine, {At(BrickType::Normal, 3, 12, 1), At(BrickType::ItemPlus1, 0, 14, 5)});
    const StageTextRead read = ReadStageText(written);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.lines, 14);
    EXPECT_EQ(read.records.at(12)[0].bricktype, BrickType::Normal);
    EXPECT_EQ(read.records.at(12)[0].hp, 3);
    EXPECT_EQ(read.records.at(14)[4].bricktype, BrickType::ItemPlus1);
    for (int line : {9, 10, 11, 13}) {
        for (const StateIn_Map& record : read.records.at(line)) EXPECT_EQ(record.bricktype, BrickType::None) << line;
    }
}
