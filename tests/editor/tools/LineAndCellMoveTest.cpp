// Line copy, line delete and the two-cell move.

#include <vector>

#include "tests/editor/tools/ToolFixture.h"

namespace {

using LineAndCellMoveTest = ToolFixture;

// Covers the tools that act on whole lines or on two cells. Line copy and move take a first click
// as the source and a second as the target, whereas line delete acts on one click. For the line
// tools only the clicked line counts, not the column. The same operations can also be called
// directly with cell names, which are checked before the board is touched.
TEST_F(LineAndCellMoveTest, LineCopyCarriesEveryPictureOfTheTable) {
    session.board.ClearMap();
    Put(2, 1, BrickType::Normal, 3);
    Put(2, 2, BrickType::Normal, 4, 2);       // brick_8
    Put(2, 3, BrickType::Triangle_RT, 5, 2);  // brick_8_1 at 180
    Put(2, 4, BrickType::NormalBonus, 6);
    Put(2, 5, BrickType::TurnChange_NM, 7);
    Put(2, 6, BrickType::ItemPlus1, 0);
    Put(2, 7, BrickType::NMTriangle_LT_ND, 0);
    Paint("Btn_Brick71", 2, 8);  // "GageStar": outside the table, not carried
    // Column 9 of the source is empty.
    for (int column = 1; column <= 9; ++column) Put(5, column, BrickType::Normal, 99);
    // Taken before the copy, because column 8 must keep its brick: the source picture there is not
    // carried.
    const EditorCell keptTarget = Cell(5, 8);

    Press("BtnLineCopy");
    Click(2, 1);  // the source
    EXPECT_EQ(tool.Marker(), (CellPlace{2, 1}));
    Click(5, 4);  // the target
    EXPECT_EQ(tool.Marker(), std::nullopt);

    for (int column = 1; column <= 7; ++column) {
        SCOPED_TRACE(column);
        EXPECT_EQ(Cell(5, column), Cell(2, column));
    }
    EXPECT_EQ(Cell(5, 8), keptTarget);
    // An empty source column does not erase the target, so the 99 stays.
    EXPECT_EQ(Cell(5, 9).label, "99");
    EXPECT_EQ(session.board.currnetpluscnt_num, 2);

    const BoardSnapshot snapshot = SnapshotOf(session.board);
    EXPECT_EQ(snapshot.at(5).at(2).bricktype, BrickType::Triangle_RT);
    // The doubled state survives both the copy and the reading back.
    EXPECT_EQ(snapshot.at(5).at(2).temphp2, 2);

    // Line copy stays on: the next click is a new source.
    EXPECT_EQ(tool.Tools().ismoveline, 1);
}

TEST_F(LineAndCellMoveTest, LineDeleteEmptiesOneLineOfTheFamilyInUse) {
    session.board.ClearMap();
    session.board.SetFamily(BoardFamily::Eleven);
    Put(3, 1, BrickType::Normal, 3);
    Put(3, 11, BrickType::HorizontalDamage, 0);
    Put(4, 1, BrickType::Normal, 3);
    // Marks the same place on the other family's board directly, to show later that the delete did
    // not reach it.
    session.board.Cell(BoardFamily::Nine, 3, 1).pictureShown = true;
    Press("BtnDeleteLine");
    Click(3, 6);
    for (int column : {1, 11}) {
        EXPECT_FALSE(Cell(3, column).pictureShown);
        EXPECT_FALSE(Cell(3, column).labelShown);
        EXPECT_EQ(Cell(3, column).code, cell_code::kEmpty);
    }
    EXPECT_TRUE(Cell(4, 1).pictureShown);
    EXPECT_TRUE(session.board.Cell(BoardFamily::Nine, 3, 1).pictureShown);
}

TEST_F(LineAndCellMoveTest, MovingTwiceBringsBothCellsBack) {
    session.board.ClearMap();
    Put(1, 1, BrickType::Triangle_RB, 8, 2);
    Put(6, 9, BrickType::ItemPlus1, 0);
    const EditorCell first = Cell(1, 1);
    const EditorCell second = Cell(6, 9);

    Press("BtnMove");
    Click(1, 1);
    Click(6, 9);
    EXPECT_EQ(Cell(1, 1), second);
    EXPECT_EQ(Cell(6, 9), first);
    // The cells are clicked in the opposite order this time, which must not matter because a move
    // swaps both ways.
    Click(6, 9);
    Click(1, 1);
    EXPECT_EQ(Cell(1, 1), first);
    EXPECT_EQ(Cell(6, 9), second);
}

TEST_F(LineAndCellMoveTest, NamedOperationsRefuseNamesOfNoCell) {
    Put(1, 1, BrickType::Normal, 8);
    const BoardSnapshot before = SnapshotOf(session.board);
    tool.MoveBlock("Brick_line1_1", "Brick_line13_1");
    tool.MoveLine("Brick_line2_1", "Brick_line1_10");
    tool.DeleteLine("Brick_lineX_1");
    EXPECT_EQ(SnapshotOf(session.board), before);
    // The names hold the line, then the column. This valid call proves that the refusals above
    // were not just a move that does nothing.
    tool.MoveBlock("Brick_line2_3", "Brick_line1_1");
    EXPECT_EQ(Cell(2, 3).label, "8");
}

}  // namespace
