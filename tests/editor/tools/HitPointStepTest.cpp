// The hit-point steps on the cells they act on, and the cells they leave alone.

#include <vector>

#include "tests/editor/tools/ToolFixture.h"

namespace {

using HitPointStepTest = ToolFixture;

// Chooses a hit-point button, clicks a cell and checks the number written back into its label. The
// number lives in the label text, and the doubled state lives in the picture and the green colour,
// so a step may have to change all three together. The picture also decides whether a step applies
// at all, while the cell's code is neither consulted nor changed. Each table row gives the cell
// before the click and the picture, label and colour expected after it.
struct StepRow {
    std::string button;
    std::string picture;
    std::string label;
    bool green;
    std::string pictureAfter;
    std::string labelAfter;
    bool greenAfter;
};

TEST_F(HitPointStepTest, StepsChangeLabelAndDoubledPicture) {
    // Halving drops the fraction (7 gives 3) and acts only on doubled pictures, which then become
    // single. Subtraction stops at 1, so 4 minus 10 gives 1. The 1.7 step also cuts down: 3 gives
    // 5.1, written as 5. Doubling turns brick_1 into brick_8 and its label green, but a bonus
    // brick only gets the larger number. Near the top of a 32-bit int, 2147483640 plus 25 would
    // overflow, so the result stays at 2147483647.
    const std::vector<StepRow> rows = {
        {"DivisionNum2", "brick_8", "7", true, "brick_1", "3", false},
        {"DivisionNum2", "brick_8_1", "9", true, "brick_5_1", "4", false},
        {"DivisionNum2", "brick_1", "9", false, "brick_1", "9", false},
        {"MinusNum10", "brick_1", "4", false, "brick_1", "1", false},
        {"MinusNum1", "brick_1", "1", false, "brick_1", "1", false},
        {"MultiNum1_7", "brick_1", "10", false, "brick_1", "17", false},
        {"MultiNum1_7", "brick_1", "3", false, "brick_1", "5", false},
        {"MultiNum1_7", "brick_8", "3", true, "brick_8", "5", false},
        {"MultiNum2", "brick_1", "6", false, "brick_8", "12", true},
        {"MultiNum2", "brick_5_1", "6", false, "brick_8_1", "12", true},
        {"MultiNum2", "brick_item_A_3", "6", false, "brick_item_A_3", "6", false},
        {"PlusNum1", "brick_8", "6", true, "brick_1", "7", false},
        {"PlusNum25", "brick_8_1", "6", true, "brick_5_1", "31", false},
        {"PlusNum10", "brick_lock_6_1", "6", false, "brick_lock_6_1", "16", false},
        {"MinusNum5", "tool_brick_turn_2", "9", false, "tool_brick_turn_2", "4", false},
        // A bonus brick stays a bonus brick: its kind is in its picture.
        {"PlusNum5", "brick_2", "6", false, "brick_2", "11", false},
        {"MinusNum1", "brick_2", "6", false, "brick_2", "5", false},
        {"MultiNum2", "brick_2", "6", false, "brick_2", "12", false},
        // Saturation at the largest hit points.
        {"PlusNum25", "brick_1", "2147483640", false, "brick_1", "2147483647", false},
        {"MultiNum2", "brick_1", "2000000000", false, "brick_8", "2147483647", true},
        {"MultiNum1_7", "brick_1", "2000000000", false, "brick_1", "2147483647", false},
        {"PlusNum1", "brick_1", "2147483647", false, "brick_1", "2147483647", false},
        // Pictures without hit points are left alone.
        {"PlusNum5", "brick_lock_0", "0", false, "brick_lock_0", "0", false},
        {"PlusNum5", "item_plus1", "1", false, "item_plus1", "1", false},
    };
    for (const StepRow& row : rows) {
        SCOPED_TRACE(row.button + " on " + row.picture + " " + row.label);
        EditorCell& cell = Cell(4, 4);
        // Writes through the reference into the board cell, so nothing from the previous row, such
        // as a green label, is left over.
        cell = EditorCell{};
        cell.picture = row.picture;
        cell.pictureShown = true;
        cell.label = row.label;
        cell.labelShown = true;
        cell.labelGreen = row.green;
        // One code for all rows, whatever the picture, so a step that rewrote the code to match
        // its picture would be noticed.
        cell.code = cell_code::kBonus;
        Press(row.button);
        Click(4, 4);
        EXPECT_EQ(cell.picture, row.pictureAfter);
        EXPECT_EQ(cell.label, row.labelAfter);
        EXPECT_EQ(cell.labelGreen, row.greenAfter);
        EXPECT_EQ(cell.code, cell_code::kBonus);  // steps never change the code
    }
}

TEST_F(HitPointStepTest, AHiddenLabelIsNotStepped) {
    Put(2, 2, BrickType::Normal, 6);
    // The picture stays shown and the brick has hit points, so the hidden label is the only thing
    // that can stop the step to 31.
    Cell(2, 2).labelShown = false;
    Press("PlusNum25");
    Click(2, 2);
    EXPECT_EQ(Cell(2, 2).label, "6");
    // The press itself still took effect: the button was chosen, and only the click left the cell
    // alone.
    EXPECT_EQ(session.selectedLabel, "+25");
}

TEST_F(HitPointStepTest, ABonusBrickSavesAsBonusAfterSteps) {
    Put(1, 1, BrickType::NormalBonus, 10);
    // Traced through the label: 10 plus 5 is 15, doubled is 30, minus 10 is 20.
    for (const std::string button : {"PlusNum5", "MultiNum2", "MinusNum10"}) {
        Press(button);
        Click(1, 1);
    }
    const StateIn_Map record = SnapshotOf(session.board).at(1).at(0);
    EXPECT_EQ(record.bricktype, BrickType::NormalBonus);
    EXPECT_EQ(record.hp, 20);
}

}  // namespace
