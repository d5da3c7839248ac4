// The one-step undo: every change of the board, by a tool or a command, can be taken back once.

#include "tests/editor/tools/ToolFixture.h"

namespace {

const BoardSnapshot kLoadedStage = {{1, {StateIn_Map(BrickType::Normal, 30, 0.0f, 0.0f)}},
                                    {2, {StateIn_Map(BrickType::Triangle_RB, 31, 4.0f, 1.0f)}}};

// Stand-ins for the file and generator commands, doing to the board and the undo store what the
// real ones do.
EditorCommands TestCommands() {
    EditorCommands commands;
    commands.Add("BtnLoad", [](EditorSession& session) {
        session.board.ClearMap();
        DrawRecords(session.board, kLoadedStage, session.board.Family());
        session.m_tempsavemap.Restart(SnapshotOf(session.board));
        session.selectedLabel = "Load";
    });
    commands.Add("BtnSave", [](EditorSession&) {});  // a save that fails keeps the undo store
    commands.Add("XMLCreateModel", [](EditorSession& session) {
        session.board.SetFamily(BoardFamily::Eleven);
        session.board.ClearMap();
        DrawRecords(session.board, {{1, {StateIn_Map(BrickType::Normal, 5, 10.0f, 0.0f)}}},
                    BoardFamily::Eleven);
    });
    return commands;
}

class UndoTest : public ToolFixture {
protected:
    UndoTest() : ToolFixture(TestCommands()) {}
    BoardSnapshot Board() const { return SnapshotOf(session.board); }
};

TEST_F(UndoTest, TheFirstEditAfterTheStartCanBeTakenBack) {
    const BoardSnapshot start = Board();
    Paint("Btn_Brick0", 3, 3);
    Press("BtnUndo");
    EXPECT_EQ(Board(), start);
    EXPECT_EQ(session.selectedLabel, "Undo");
}

TEST_F(UndoTest, TheFirstEditAfterALoadCanBeTakenBack) {
    Press("BtnLoad");
    const BoardSnapshot loaded = Board();
    Paint("Btn_BrickHB", 1, 1);
    Press("BtnUndo");
    EXPECT_EQ(Board(), loaded);
    EXPECT_EQ(Cell(2, 5).turn, 90);
}

TEST_F(UndoTest, UndoTakesBackOnlyTheLatestEditAndOnlyOnce) {
    Paint("Btn_Brick0", 3, 3);
    const BoardSnapshot afterFirst = Board();
    Paint("Item", 4, 4);
    EXPECT_EQ(session.board.currnetpluscnt_num, 1);
    Press("BtnUndo");
    EXPECT_EQ(Board(), afterFirst);
    EXPECT_EQ(session.board.currnetpluscnt_num, 0);

    Press("BtnUndo");
    EXPECT_EQ(Board(), afterFirst);
    EXPECT_EQ(session.selectedLabel, "");

    // The restored board is where the next edit can be taken back to.
    Paint("Btn_Brick85", 5, 5);
    Press("BtnUndo");
    EXPECT_EQ(Board(), afterFirst);
}

TEST_F(UndoTest, RotationCanBeTakenBack) {
    Paint("Btn_Brick1", 2, 2);
    ASSERT_EQ(Cell(2, 2).turn, 270);
    Press("Rotate");
    Click(2, 2);
    ASSERT_EQ(Cell(2, 2).turn, 180);
    Press("BtnUndo");
    EXPECT_EQ(Cell(2, 2).turn, 270);
}

TEST_F(UndoTest, ClearAndCommandsCanBeTakenBack) {
    Paint("Btn_Brick0", 3, 3);
    const BoardSnapshot painted = Board();
    Press("BtnClear");
    EXPECT_FALSE(Cell(3, 3).pictureShown);
    Press("BtnUndo");
    EXPECT_EQ(Board(), painted);

    // A command that changed the family: undo brings back the family with the board.
    Press("XMLCreateModel");
    ASSERT_EQ(session.board.Family(), BoardFamily::Eleven);
    Press("BtnUndo");
    EXPECT_EQ(session.board.Family(), BoardFamily::Nine);
    EXPECT_EQ(Board(), painted);
}

TEST_F(UndoTest, ClicksAndCommandsThatChangeNothingKeepTheEditToTakeBack) {
    const BoardSnapshot start = Board();
    Paint("Btn_Brick0", 3, 3);
    Press("BtnSave");
    Click(3, 3);  // no tool
    Press("BtnMove");
    Click(3, 3);
    Click(3, 3);  // the same cell twice
    Press("BtnUndo");
    EXPECT_EQ(Board(), start);
}

}  // namespace
