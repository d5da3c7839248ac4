// Every kind of the picture table drawn onto a cell and read back by the snapshot: the look the
// designer sees saves as the kind that was loaded.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/board/PictureTable.h"

namespace {

// One row of the table. The first two fields go into the drawn record, picture to code are what
// the cell must then show, and the last three are what the snapshot must give back. The kind is
// held twice because a kind the editor does not know comes back as Normal.
struct RoundTrip {
    BrickType drawn;
    int temphp2;
    std::string picture;
    // In degrees. The four triangles of a group share one picture and differ only in this: LB is
    // 0, RB 90, RT 180 and LT 270. Losing the turn would make them all one kind.
    int turn;
    bool labelShown;
    bool labelGreen;
    // Needed beside the picture because brick_1 stands for several kinds: Normal has code 2,
    // NormalHp2 code 3 with a green label, and an unknown kind code 1.
    int code;
    BrickType readBack;
    // The 7 comes back just in the rows whose label is shown. Kinds drawn without a label keep no
    // hit points on the board and read back 0.
    int hpBack;  // the record is drawn with 7 hit points
    int temphp2Back;
};

TEST(PictureTableRoundTrip, EveryKindDrawsItsLookAndReadsBack) {
    using BT = BrickType;
    const std::vector<RoundTrip> rows = {
        {BT::Normal, 0, "brick_1", 0, true, false, 2, BT::Normal, 7, 0},
        {BT::Normal, 2, "brick_8", 0, true, true, 2, BT::Normal, 7, 2},
        {BT::Triangle_RB, 0, "brick_5_1", 90, true, false, 4, BT::Triangle_RB, 7, 0},
        {BT::Triangle_LB, 0, "brick_5_1", 0, true, false, 4, BT::Triangle_LB, 7, 0},
        {BT::Triangle_LT, 0, "brick_5_1", 270, true, false, 4, BT::Triangle_LT, 7, 0},
        {BT::Triangle_RT, 0, "brick_5_1", 180, true, false, 4, BT::Triangle_RT, 7, 0},
        {BT::Triangle_LT, 2, "brick_8_1", 270, true, true, 4, BT::Triangle_LT, 7, 2},
        {BT::HorizontalBomb, 0, "brick_item_A_3", 0, true, false, 6, BT::HorizontalBomb, 7, 0},
        {BT::VerticalBomb, 0, "brick_item_A_2", 0, true, false, 6, BT::VerticalBomb, 7, 0},
        {BT::SurroundBomb, 0, "brick_item_A_4", 0, true, false, 6, BT::SurroundBomb, 7, 0},
        {BT::HoriVerticalBomb, 0, "brick_item_A_5", 0, true, false, 6, BT::HoriVerticalBomb, 7, 0},
        {BT::TurnChange, 0, "tool_brick_turn_3", 0, true, false, 7, BT::TurnChange, 7, 0},
        {BT::NMNormal, 0, "brick_lock_6", 0, true, false, 15, BT::NMNormal, 7, 0},
        {BT::NMTriangle_RB, 0, "brick_lock_6_1", 90, true, false, 16, BT::NMTriangle_RB, 7, 0},
        {BT::NMTriangle_LB, 0, "brick_lock_6_1", 0, true, false, 16, BT::NMTriangle_LB, 7, 0},
        {BT::NMTriangle_LT, 0, "brick_lock_6_1", 270, true, false, 16, BT::NMTriangle_LT, 7, 0},
        {BT::NMTriangle_RT, 0, "brick_lock_6_1", 180, true, false, 16, BT::NMTriangle_RT, 7, 0},
        {BT::NMNormal_ND, 0, "brick_lock_0", 0, false, false, 17, BT::NMNormal_ND, 0, 0},
        {BT::NMTriangle_RB_ND, 0, "brick_lock_0_1", 90, false, false, 18, BT::NMTriangle_RB_ND, 0, 0},
        {BT::NMTriangle_LB_ND, 0, "brick_lock_0_1", 0, false, false, 18, BT::NMTriangle_LB_ND, 0, 0},
        {BT::NMTriangle_LT_ND, 0, "brick_lock_0_1", 270, false, false, 18, BT::NMTriangle_LT_ND, 0, 0},
        {BT::NMTriangle_RT_ND, 0, "brick_lock_0_1", 180, false, false, 18, BT::NMTriangle_RT_ND, 0, 0},
        {BT::TurnChange_NM, 0, "tool_brick_turn_4", 0, true, false, 9, BT::TurnChange_NM, 7, 0},
        {BT::TurnChange_Close, 0, "tool_brick_turn_1", 0, true, false, 8, BT::TurnChange_Close, 7, 0},
        {BT::TurnChange_NM_Close, 0, "tool_brick_turn_2", 0, true, false, 10, BT::TurnChange_NM_Close, 7, 0},
        // A doubled plain brick of a stage file is a plain picture with a green label: read back plain.
        {BT::NormalHp2, 0, "brick_1", 0, true, true, 3, BT::NormalHp2, 7, 0},
        {BT::NormalBonus, 0, "brick_2", 0, true, false, 20, BT::NormalBonus, 7, 0},
        {BT::ItemPlus1, 0, "item_plus1", 0, false, false, 19, BT::ItemPlus1, 0, 0},
        {BT::HorizontalDamage, 0, "brick_item_B_3", 0, false, false, 5, BT::HorizontalDamage, 0, 0},
        {BT::VerticalDamage, 0, "brick_item_B_2", 0, false, false, 5, BT::VerticalDamage, 0, 0},
        {BT::HoriVerticalDamage, 0, "brick_item_B_5", 0, false, false, 5, BT::HoriVerticalDamage, 0, 0},
        {BT::Spread, 0, "brick_item_B_4", 0, false, false, 5, BT::Spread, 0, 0},
        // temphp2 doubles only plain bricks and triangles.
        {BT::HorizontalBomb, 2, "brick_item_A_3", 0, true, false, 6, BT::HorizontalBomb, 7, 0},
        // A kind the editor does not know stays a plain brick with code 1 and is saved as one.
        {static_cast<BT>(26), 0, "brick_1", 0, true, false, 1, BT::Normal, 7, 0},
        {static_cast<BT>(999), 0, "brick_1", 0, true, false, 1, BT::Normal, 7, 0},
    };
    for (const RoundTrip& row : rows) {
        SCOPED_TRACE("kind " + std::to_string(ToInt(row.drawn)) + " temphp2 " + std::to_string(row.temphp2));
        // A new board for each row, since ClearMap hides a label but keeps its text; on a shared
        // board something left by the row before could pass for this row's result.
        EditorBoard board;
        board.ClearMap();
        BoardSnapshot records{{3, {StateIn_Map(row.drawn, 7, 4.0f, 2.0f, row.temphp2)}}};
        DrawRecords(board, records, BoardFamily::Nine);

        const EditorCell& cell = board.Cell(3, 5);
        EXPECT_TRUE(cell.pictureShown);
        EXPECT_EQ(cell.picture, row.picture);
        EXPECT_EQ(cell.turn, row.turn);
        EXPECT_EQ(cell.labelShown, row.labelShown);
        EXPECT_EQ(cell.labelGreen, row.labelGreen);
        EXPECT_EQ(cell.code, row.code);
        // On the 9-column board the kinds IsItemCode accepts are drawn smaller, at 44, and the
        // others at 74.
        const float size = IsItemCode(row.drawn) ? 44.0f : 74.0f;
        EXPECT_EQ(cell.width, size);

        // Index 4 is column 5. Column() and Line() count from 1, so the 4.0f and 2.0f the record
        // was drawn with are expected as 5 and 3.
        const StateIn_Map back = SnapshotOf(board).at(3).at(4);
        EXPECT_EQ(back.bricktype, row.readBack);
        EXPECT_EQ(back.hp, row.hpBack);
        EXPECT_EQ(back.temphp2, row.temphp2Back);
        EXPECT_EQ(back.Column(), 5);
        EXPECT_EQ(back.Line(), 3);
    }
}

TEST(PictureTableRoundTrip, CellsThatShowNoKindReadAsEmpty) {
    struct Row {
        std::string picture;
        int turn;
        bool shown;
    };
    const std::vector<Row> rows = {
        {"brick_5_1", 270, false},  // a hidden triangle, whatever it last showed
        {"brick_1", 0, false},
        {"GageStar", 0, true},  // outside the table
        {"", 0, true},
        {"brick_5_1", 45, true},  // a triangle at no quarter turn
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.picture + " at " + std::to_string(row.turn));
        // The cell stands alone without a board and its code keeps its default, so picture, turn
        // and the shown flag are all that differ between rows. The hidden triangle has a picture
        // and turn that would read as Triangle_LT if it were shown.
        EditorCell cell;
        cell.picture = row.picture;
        cell.turn = row.turn;
        cell.pictureShown = row.shown;
        // A shown label with a valid number, so that the check for 0 hit points means something: a
        // cell without a kind must not pass on the number written on it.
        cell.label = "12";
        cell.labelShown = true;
        const StateIn_Map record = RecordOf(cell, 1, 1);
        EXPECT_EQ(record.bricktype, BrickType::None);
        EXPECT_EQ(record.hp, 0);
    }
}

TEST(PictureTableRoundTrip, DrawingCountsPlusItemsAndLinesAndSkipsRecordsOffTheBoard) {
    EditorBoard board(12);
    board.ClearMap();
    const BoardSnapshot records = {
        {1,
         {StateIn_Map(BrickType::ItemPlus1, 0, 0.0f, 0.0f), StateIn_Map(BrickType::Normal, 3, 1.0f, 0.0f)}},
        {4, {StateIn_Map(BrickType::ItemPlus1, 0, 8.0f, 3.0f)}},
        {13, {StateIn_Map(BrickType::Normal, 3, 0.0f, 12.0f)}},  // above the board's 12 lines
        {5, {StateIn_Map(BrickType::Normal, 3, 9.0f, 4.0f)}},    // column 10 of a 9-column board
    };
    const DrawingReport report = DrawRecords(board, records, BoardFamily::Nine);
    EXPECT_EQ(board.currnetpluscnt_num, 2);
    EXPECT_EQ(board.alllinecnt, 2);
    EXPECT_EQ(report.recordsDrawn, 3);
    EXPECT_EQ(report.outsideBoard, 2);
}

}  // namespace
