// The brushes, the eraser and the plus-item counter on the board.

#include <vector>

#include "tests/editor/tools/ToolFixture.h"

namespace {

using BrushTest = ToolFixture;

// Presses toolbar buttons and clicks cells, then compares the cell, the plus-item counter or a
// snapshot of the whole board with what the brush should leave. A press chooses the tool and later
// clicks apply it, so one press can serve several clicks until another button replaces it.
// Snapshots turn what the cells show back into brick kinds, which reveals stale state that a look
// at a single field would miss. Each table row pairs a button with the picture, turn in degrees,
// size, label visibility and code expected on an empty cell.
struct BrushRow {
    std::string button;
    std::string picture;
    int turn;
    float size;
    bool labelShown;
    int code;
};

TEST_F(BrushTest, EachBrushPaintsItsKindOnAnEmptyCell) {
    const std::vector<BrushRow> rows = {
        {"Btn_Brick0", "brick_1", 0, 74, true, 2},
        {"Btn_Brick1", "brick_5_1", 270, 74, true, 4},
        {"Btn_Brick4", "brick_5_1", 270, 74, true, 4},
        {"Btn_Brick5", "Bluishgreen_A01", 0, 44, false, 2},  // reads back as a plain brick
        {"Btn_Brick74", "tool_brick_turn_1", 0, 74, true, 8},
        {"Btn_Brick75", "tool_brick_turn_2", 0, 74, true, 10},
        {"Btn_Brick76", "tool_brick_turn_3", 0, 74, true, 7},
        {"Btn_Brick77", "tool_brick_turn_4", 0, 74, true, 9},
        // Fixed plain blocks keep their own codes, so the generator's redraw leaves them fixed.
        {"Btn_Brick80", "brick_lock_6", 0, 74, true, 15},
        {"Btn_Brick81", "brick_lock_6_1", 270, 74, true, 16},
        {"Btn_Brick85", "brick_lock_0", 0, 74, false, 17},
        {"Btn_Brick89", "brick_lock_0_1", 270, 74, false, 18},
        {"Btn_BrickHB", "brick_item_A_3", 0, 74, true, 6},
        {"Btn_BrickVB", "brick_item_A_2", 0, 74, true, 6},
        {"Btn_RovivOB", "brick_item_A_4", 0, 74, true, 6},
        {"Btn_BrickHVB", "brick_item_A_5", 0, 74, true, 6},
        {"Item", "item_plus1", 0, 44, false, 19},
        {"Item_H", "brick_item_B_3", 0, 44, false, 5},
        {"Item_V", "brick_item_B_2", 0, 44, false, 5},
        {"Item_HV", "brick_item_B_5", 0, 44, false, 5},
        {"Spread", "brick_item_B_4", 0, 44, false, 5},
    };
    for (const BrushRow& row : rows) {
        SCOPED_TRACE(row.button);
        // Clearing also brings the plus counter back to zero, which the last check of each row
        // relies on: the row after "Item" expects 0 again.
        session.board.ClearMap();
        // Plants a stale label, so a brush that shows its label has to write "1" itself instead of
        // inheriting the text.
        Cell(2, 3).label = "9";
        Paint(row.button, 2, 3);
        const EditorCell& cell = Cell(2, 3);
        EXPECT_TRUE(cell.pictureShown);
        EXPECT_EQ(cell.picture, row.picture);
        EXPECT_EQ(cell.turn, row.turn);
        EXPECT_EQ(cell.width, row.size);
        EXPECT_EQ(cell.height, row.size);
        EXPECT_EQ(cell.labelShown, row.labelShown);
        if (row.labelShown) {
            EXPECT_EQ(cell.label, "1");
        }
        EXPECT_FALSE(cell.labelGreen);
        EXPECT_EQ(cell.code, row.code);
        // Painting one plus item on a cleared board counts 1, and every other brush must leave the
        // counter at 0.
        EXPECT_EQ(session.board.currnetpluscnt_num, row.code == cell_code::kPlusItem ? 1 : 0);
    }
}

TEST_F(BrushTest, BrushesTakeTheCellSizeOfTheFamilyInUse) {
    session.board.SetFamily(BoardFamily::Eleven);
    session.board.ClearMap();
    Paint("Btn_Brick0", 4, 11);
    Paint("Item", 4, 10);
    // Full-size bricks shrink from 74 to 60 in this family, while the small items stay at 44.
    EXPECT_EQ(Cell(4, 11).width, 60.0f);
    EXPECT_EQ(Cell(4, 10).width, 44.0f);
    // Snapshot lines count columns from zero, so at(10) is column 11, the plain brick, and not the
    // plus item painted in column 10.
    EXPECT_EQ(SnapshotOf(session.board).at(4).at(10).bricktype, BrickType::Normal);
}

TEST_F(BrushTest, TriangleBrushTurnsAQuarterOnEachTime) {
    Press("Btn_Brick2");
    // Each click on the same cell takes a quarter off the turn: the first paints at 270, then 180,
    // 90 and 0 follow, and the next click wraps to 270.
    for (int expected : {270, 180, 90, 0, 270}) {
        Click(5, 5);
        EXPECT_EQ(Cell(5, 5).turn, expected);
    }
    // Column 5 is index 4, and a triangle left at 270 reads back as Triangle_LT.
    EXPECT_EQ(SnapshotOf(session.board).at(5).at(4).bricktype, BrickType::Triangle_LT);
}

TEST_F(BrushTest, BrushSetsItsOwnPictureOverADoubledTriangle) {
    session.board.ClearMap();
    Put(3, 3, BrickType::Triangle_RB, 8, 2);
    // Makes sure the cell starts with the doubled picture; otherwise the checks below would prove
    // nothing about replacing it.
    ASSERT_EQ(Cell(3, 3).picture, "brick_8_1");
    Paint("Btn_Brick0", 3, 3);
    EXPECT_EQ(Cell(3, 3).picture, "brick_1");
    EXPECT_EQ(Cell(3, 3).turn, 0);
    EXPECT_EQ(Cell(3, 3).label, "1");
    EXPECT_FALSE(Cell(3, 3).labelGreen);
    EXPECT_EQ(Cell(3, 3).code, cell_code::kPlain);

    // An erased triangle painted plain is a plain brick, not the triangle it last showed.
    Put(3, 4, BrickType::Triangle_LT, 5, 2);
    Paint("Erase", 3, 4);
    Paint("Btn_Brick0", 3, 4);
    EXPECT_EQ(SnapshotOf(session.board).at(3).at(3).bricktype, BrickType::Normal);
}

TEST_F(BrushTest, PlusCounterFollowsThePlusItemsTheBoardShows) {
    session.board.ClearMap();
    Paint("Item", 1, 1);
    Click(1, 1);  // already a plus item
    Paint("Item", 2, 1);
    EXPECT_EQ(session.board.currnetpluscnt_num, 2);

    Paint("Erase", 1, 1);
    EXPECT_EQ(session.board.currnetpluscnt_num, 1);
    Click(1, 1);  // erasing an empty cell, whatever it last showed
    EXPECT_EQ(session.board.currnetpluscnt_num, 1);

    Paint("Btn_Brick0", 2, 1);  // a brick painted over the plus item
    EXPECT_EQ(session.board.currnetpluscnt_num, 0);

    Paint("Item", 6, 4);
    Press("BtnDeleteLine");
    // The plus item sits in column 4 but the click is on column 1. The whole line goes, and the
    // counter has to follow items removed this way too.
    Click(6, 1);
    EXPECT_EQ(session.board.currnetpluscnt_num, 0);
}

// After any button that chooses no tool, a click changes no cell (it used to paint an empty brush
// that hid the cell but kept its code).
TEST_F(BrushTest, NoToolIsActiveAfterAButtonThatChoosesNone) {
    for (const std::string button :
         {"Random", "Btn_Brick0_1_2", "Btn_Brick0_1_6", "BtnScroll", "NoSuchButton"}) {
        SCOPED_TRACE(button);
        session.board.ClearMap();
        Paint("Btn_Brick0", 2, 2);
        // A copy, not a reference, so the click below cannot change the value it is compared with.
        const EditorCell painted = Cell(2, 2);
        Press(button);
        Click(2, 2);
        EXPECT_EQ(Cell(2, 2), painted);
    }
}

// Registers one command that leaves a mark in selectedLabel, so a test can tell a command that ran
// from a button nobody knows.
EditorCommands SaveCommand() {
    EditorCommands commands;
    commands.Add("BtnSave", [](EditorSession& session) { session.selectedLabel = "Save"; });
    return commands;
}

class AfterSaveTest : public ToolFixture {
protected:
    AfterSaveTest() : ToolFixture(SaveCommand()) {}
};

TEST_F(AfterSaveTest, AClickAfterACommandChangesNoCell) {
    Paint("Btn_Brick0", 2, 2);
    const EditorCell painted = Cell(2, 2);
    Press("BtnSave");
    EXPECT_EQ(session.selectedLabel, "Save");
    Click(2, 2);
    EXPECT_EQ(Cell(2, 2), painted);
    // The click on (2,2) alone would not reveal a brush that is still active, since painting the
    // same brick again gives an equal cell. An empty cell would show it.
    Click(2, 3);
    EXPECT_FALSE(Cell(2, 3).pictureShown);
}

TEST_F(BrushTest, PageAndZoomKeepTheChosenBrush) {
    Press("Btn_BrickHB");
    // Each button is pressed together with its opposite, so the page should be back at the top
    // when scrollY is checked.
    for (const std::string button : {"Page_Left", "Page_Right", "Scale_Left", "Scale_Right"}) Press(button);
    Click(1, 9);
    EXPECT_EQ(Cell(1, 9).picture, "brick_item_A_3");
    EXPECT_EQ(session.scrollY, 0.0f);
}

}  // namespace
