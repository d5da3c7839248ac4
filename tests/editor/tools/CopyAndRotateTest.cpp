// Copy, copy number and rotation.

#include <vector>

#include "tests/editor/tools/ToolFixture.h"

namespace {

using CopyAndRotateTest = ToolFixture;

// Copy and copy number work in pairs of clicks: the first marks a source cell, the second applies
// it to a target and clears the mark, and the tool stays on for the next pair. Copy carries the
// whole cell, while copy number carries only the label, its colour and the code. Rotation needs a
// single click and steps either the turn or the picture, depending on which picture the cell
// holds.
TEST_F(CopyAndRotateTest, CopyPutsTheSourceLookOnEachTarget) {
    session.board.ClearMap();
    Put(1, 1, BrickType::Triangle_RB, 12, 2);  // doubled, turn 90
    Put(1, 2, BrickType::ItemPlus1, 0);
    Put(3, 3, BrickType::Normal, 4);

    Press("BtnCopy");
    Click(1, 1);
    EXPECT_EQ(tool.Marker(), (CellPlace{1, 1}));
    Click(3, 3);
    EXPECT_EQ(Cell(3, 3), Cell(1, 1));
    EXPECT_EQ(tool.Marker(), std::nullopt);

    Click(5, 5);  // an empty cell is no source: nothing is held
    // With nothing held, this click is itself a try at a source, so the cell stays empty.
    Click(6, 6);
    EXPECT_FALSE(Cell(6, 6).pictureShown);

    Click(1, 2);  // copy stays on: a new source
    Click(6, 6);
    EXPECT_EQ(Cell(6, 6).picture, "item_plus1");
    EXPECT_EQ(Cell(6, 6).width, 44.0f);
    EXPECT_FALSE(Cell(6, 6).labelShown);
    EXPECT_EQ(Cell(6, 6).code, cell_code::kPlusItem);
    // The plus item put at (1,2) and its copy at (6,6) make two.
    EXPECT_EQ(session.board.currnetpluscnt_num, 2);
}

TEST_F(CopyAndRotateTest, CopyNumberMovesLabelAndCodeBetweenShownCells) {
    session.board.ClearMap();
    Put(1, 1, BrickType::NormalHp2, 40);  // green label, code 3
    Put(2, 1, BrickType::Normal, 5);

    Press("BtnCopy2");
    Click(1, 1);
    Click(2, 1);
    EXPECT_EQ(Cell(2, 1).label, "40");
    EXPECT_TRUE(Cell(2, 1).labelGreen);
    EXPECT_EQ(Cell(2, 1).code, cell_code::kPlainDoubled);
    // The picture is not carried: the target keeps its own under the new number.
    EXPECT_EQ(Cell(2, 1).picture, "brick_1");

    // An empty cell neither gives nor takes a number: its code would come back as a brick or
    // hide one at the generator's redraw.
    Click(1, 1);
    Click(4, 4);
    EXPECT_FALSE(Cell(4, 4).pictureShown);
    EXPECT_EQ(Cell(4, 4).code, cell_code::kEmpty);
    // After this second click on the empty cell no source may be held, which both the flag and the
    // marker have to show.
    Click(4, 4);
    EXPECT_FALSE(tool.Tools().iscopyclick);
    EXPECT_EQ(tool.Marker(), std::nullopt);
}

TEST_F(CopyAndRotateTest, RotationStepsTrianglesBombsAndLineDamageItems) {
    struct Row {
        std::string picture;
        int turn;
        std::string pictureAfter;
        int turnAfter;
    };
    // Triangles lose 90 degrees per click and wrap from 0 to 270. The two item families swap
    // pictures instead, in different orders: the A pictures go 3, 2, 4, 5 and back to 3, the B
    // pictures 3, 2, 5, 4 and back to 3. Plain bricks and plus items stay as they are.
    const std::vector<Row> rows = {
        {"brick_5_1", 0, "brick_5_1", 270},
        {"brick_5_1", 270, "brick_5_1", 180},
        {"brick_5_1", 180, "brick_5_1", 90},
        {"brick_5_1", 90, "brick_5_1", 0},
        {"brick_8_1", 90, "brick_8_1", 0},
        {"brick_lock_6_1", 0, "brick_lock_6_1", 270},
        {"brick_lock_0_1", 180, "brick_lock_0_1", 90},
        {"brick_item_A_3", 0, "brick_item_A_2", 0},
        {"brick_item_A_2", 0, "brick_item_A_4", 0},
        {"brick_item_A_4", 0, "brick_item_A_5", 0},
        {"brick_item_A_5", 0, "brick_item_A_3", 0},
        {"brick_item_B_3", 0, "brick_item_B_2", 0},
        {"brick_item_B_2", 0, "brick_item_B_5", 0},
        {"brick_item_B_5", 0, "brick_item_B_4", 0},
        {"brick_item_B_4", 0, "brick_item_B_3", 0},
        {"brick_1", 0, "brick_1", 0},
        {"item_plus1", 0, "item_plus1", 0},
    };
    Press("Rotate");
    EXPECT_EQ(tool.Tools().SelectedItem, "ingame_clear_icon_re");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.picture + " at " + std::to_string(row.turn));
        // Rotation goes by the stored picture, so a hidden cell is stepped just like a shown one.
        for (bool shown : {true, false}) {
            EditorCell& cell = Cell(2, 2);
            cell.picture = row.picture;
            cell.turn = row.turn;
            cell.pictureShown = shown;
            cell.label = "7";
            // The same code is set for every picture, so the differing results show that the
            // picture decides the step, and the check below shows that the code survives it.
            cell.code = cell_code::kBomb;
            Click(2, 2);
            EXPECT_EQ(cell.picture, row.pictureAfter);
            EXPECT_EQ(cell.turn, row.turnAfter);
            EXPECT_EQ(cell.label, "7");
            EXPECT_EQ(cell.code, cell_code::kBomb);
        }
    }
}

}  // namespace
