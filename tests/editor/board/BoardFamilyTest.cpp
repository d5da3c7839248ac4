// The two grids of the board: each family's cells are its own, so an edit in the 11-column family
// is seen by that family's snapshot at its place and never mixes with the 9-column grid.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "editor/board/PictureTable.h"

namespace {

// Gives a cell the look of a loaded plain brick: picture and label both shown, with the code that
// belongs to them. The label is the hit points as text, so a cell painted "40" is expected back
// from the snapshot with hp 40.
void Paint(EditorCell& cell, const std::string& label) {
    cell.picture = "brick_1";
    cell.pictureShown = true;
    cell.label = label;
    cell.labelShown = true;
    cell.code = cell_code::kPlain;
}

TEST(BoardFamily, EachFamilyEditsAndSnapshotsItsOwnGrid) {
    EditorBoard board(12);
    board.ClearMap();
    board.SetFamily(BoardFamily::Eleven);
    Paint(board.Cell(3, 5), "40");
    Paint(board.Cell(3, 11), "41");

    // The snapshot's map is keyed by the line counted from 1, but the records in a line are
    // indexed from 0. Column 5 is therefore at(4), and column 11, which the 9-column grid does not
    // have, is at(10).
    const BoardSnapshot eleven = SnapshotOf(board);
    ASSERT_EQ(eleven.at(3).size(), 11u);
    EXPECT_EQ(eleven.at(3).at(4).bricktype, BrickType::Normal);
    EXPECT_EQ(eleven.at(3).at(4).hp, 40);
    EXPECT_EQ(eleven.at(3).at(10).hp, 41);

    board.SetFamily(BoardFamily::Nine);
    const BoardSnapshot nine = SnapshotOf(board);
    ASSERT_EQ(nine.at(3).size(), 9u);
    for (const StateIn_Map& record : nine.at(3)) EXPECT_EQ(record.bricktype, BrickType::None);
}

TEST(BoardFamily, DrawingFillsOnlyTheFamilyDrawnAtItsCellSize) {
    EditorBoard board(12);
    board.ClearMap();
    const BoardSnapshot records{{3, {StateIn_Map(BrickType::Normal, 9, 4.0f, 2.0f)}}};
    DrawRecords(board, records, BoardFamily::Eleven);
    EXPECT_TRUE(board.Cell(BoardFamily::Eleven, 3, 5).pictureShown);
    EXPECT_EQ(board.Cell(BoardFamily::Eleven, 3, 5).width, 60.0f);
    EXPECT_FALSE(board.Cell(BoardFamily::Nine, 3, 5).pictureShown);
}

TEST(BoardFamily, ClearingEmptiesBothGridsAtTheirOwnCellSize) {
    EditorBoard board(12);
    // One family is in use while both grids are painted, so a ClearMap that emptied only the grid
    // in use would leave the 9-column cell shown and fail below.
    board.SetFamily(BoardFamily::Eleven);
    Paint(board.Cell(BoardFamily::Nine, 2, 2), "5");
    Paint(board.Cell(BoardFamily::Eleven, 2, 2), "5");
    board.ClearMap();
    for (BoardFamily family : {BoardFamily::Nine, BoardFamily::Eleven}) {
        const EditorCell& cell = board.Cell(family, 2, 2);
        EXPECT_FALSE(cell.pictureShown);
        EXPECT_FALSE(cell.labelShown);
        EXPECT_EQ(cell.code, cell_code::kEmpty);
        EXPECT_EQ(cell.width, GeometryOf(family).cellSize);
        EXPECT_EQ(cell.label, "5");  // the text stays
    }
}

TEST(BoardFamily, PartialClearKeepsLinesOneToTen) {
    EditorBoard board(12);
    board.ClearMap();
    for (BoardFamily family : {BoardFamily::Nine, BoardFamily::Eleven}) {
        for (int line : {1, 10, 11, 12}) Paint(board.Cell(family, line, 1), "3");
    }
    board.ClearMap2();
    for (BoardFamily family : {BoardFamily::Nine, BoardFamily::Eleven}) {
        EXPECT_TRUE(board.Cell(family, 1, 1).pictureShown);
        EXPECT_TRUE(board.Cell(family, 10, 1).pictureShown);
        EXPECT_FALSE(board.Cell(family, 11, 1).pictureShown);
        EXPECT_FALSE(board.Cell(family, 12, 1).pictureShown);
    }
}

TEST(BoardFamily, CellNamesReadBackOnlyInTheirOwnForm) {
    struct Row {
        std::string name;
        std::optional<CellPlace> place;
    };
    // Each refused name breaks one thing: a leading zero, no column, text after the column, no
    // line, a small first letter, and a line number too large for a 32-bit int, which has to give
    // no place rather than wrap round to another line.
    const std::vector<Row> rows = {
        {EditorBoard::CellName(12, 3), CellPlace{12, 3}},
        {"Brick_line3_11", CellPlace{3, 11}},
        {"Brick_line03_1", std::nullopt},
        {"Brick_line3_", std::nullopt},
        {"Brick_line3_5x", std::nullopt},
        {"Brick_line_5", std::nullopt},
        {"brick_line3_5", std::nullopt},
        {"Brick_line99999999999_1", std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(EditorBoard::ParseCellName(row.name), row.place);
    }
}

}  // namespace
