#include <gtest/gtest.h>

#include "MemoryLevelServer.h"
#include "editor/EditorCommands.h"
#include "editor/EditorSession.h"
#include "editor/board/PictureTable.h"
#include "editor/files/StageText.h"

namespace {

StateIn_Map At(BrickType kind, int hp, int line, int column) {
    return StateIn_Map(kind, hp, static_cast<float>(column - 1), static_cast<float>(line - 1));
}

// A stage text of the given family with one plain brick at (line 1, column 1).
std::string OneBrickStage(BoardFamily family, int hp = 7) {
    BoardSnapshot records{{1, {At(BrickType::Normal, hp, 1, 1)}}};
    return WriteStageText(records, family);
}

class StageFileCommands : public ::testing::Test {
protected:
    StageFileCommands() {
        AddStageFileCommands(commands);
        session.server = &server;
        session.board.ClearMap();
    }

    void Press(std::string_view button) {
        const EditorCommand* command = commands.Find(button);
        ASSERT_NE(command, nullptr) << button;
        (*command)(session);
    }

    // Paints one cell of the family in use as a loaded stage would show it.
    void Draw(const StateIn_Map& record) {
        DrawRecords(session.board, {{record.Line(), {record}}}, session.board.Family());
    }

    // After a restart the first edit can be taken back to `base`.
    void ExpectUndoStartsFrom(const BoardSnapshot& base) {
        session.m_tempsavemap.SetUndoData({});
        EXPECT_EQ(session.m_tempsavemap.GetUndoData(), base);
    }

    EditorCommands commands;
    MemoryLevelServer server;
    EditorSession session;
};

}  // namespace

// Nothing typed that is not a stage id reaches the server, whichever file button is pressed.
TEST_F(StageFileCommands, TypedIdsThatAreNoStageSendNothing) {
    Draw(At(BrickType::Normal, 3, 1, 1));
    const BoardSnapshot before = SnapshotOf(session.board);
    for (const char* typed : {"../1", "1\r\nDELE x", "MapID", "", "0", "12001", "+5", "007", "ball100_11"}) {
        for (const char* button : {"BtnSave", "BtnSave_New", "BtnLoad", "BtnLoad_New", "Btn_Left", "Btn_Right"}) {
            session.fileName = typed;
            session.Report("");
            Press(button);
            EXPECT_EQ(server.Requests(), 0) << button << " \"" << typed << "\"";
            EXPECT_TRUE(session.statusFailed) << button << " \"" << typed << "\"";
            EXPECT_EQ(session.status.find('\n'), std::string::npos) << session.status;
            EXPECT_EQ(session.fileName, typed);
        }
    }
    EXPECT_EQ(SnapshotOf(session.board), before);
    EXPECT_TRUE(session.selectedLabel.empty());
}

TEST_F(StageFileCommands, WithoutAServerEveryButtonSaysSo) {
    session.server = nullptr;
    session.fileName = "3";
    for (const char* button : {"BtnSave", "BtnLoad", "Btn_Right", "XMLCreate_Score"}) {
        session.Report("");
        Press(button);
        EXPECT_TRUE(session.statusFailed) << button;
        EXPECT_NE(session.status.find("no level server is set"), std::string::npos) << session.status;
    }
}

// " 150 " is stage 150: saved as "150.txt" from the 11-column board, in the bytes the writer
// makes, with "Save" shown and the undo store starting from the saved board.
TEST_F(StageFileCommands, SaveStoresTheBoardUnderTheCheckedId) {
    session.board.SetFamily(BoardFamily::Eleven);
    Draw(At(BrickType::Normal, 7, 1, 1));
    session.fileName = " 150 ";
    Press("BtnSave");
    ASSERT_EQ(server.files.count("150.txt"), 1u);
    EXPECT_EQ(server.files["150.txt"], OneBrickStage(BoardFamily::Eleven));
    EXPECT_EQ(session.selectedLabel, "Save");
    EXPECT_FALSE(session.statusFailed) << session.status;
    ExpectUndoStartsFrom(SnapshotOf(session.board));
}

// A failed store is a failure: no "Save", the undo store as it was.
TEST_F(StageFileCommands, RefusedStoreIsShownAsAFailure) {
    session.fileName = "3";
    Draw(At(BrickType::Normal, 7, 1, 1));
    const BoardSnapshot edited = SnapshotOf(session.board);
    session.m_tempsavemap.SetUndoData(edited);
    session.m_tempsavemap.SetUndoData(edited);
    server.storeError = "530 login incorrect";
    Press("BtnSave");
    EXPECT_TRUE(session.statusFailed);
    EXPECT_NE(session.status.find("530 login incorrect"), std::string::npos) << session.status;
    EXPECT_TRUE(session.selectedLabel.empty());
    EXPECT_EQ(session.m_tempsavemap.GetUndoData(), edited);
}

// The board shows 9 columns; an even stage is played on 11: saving it would drop columns 10-11.
TEST_F(StageFileCommands, SaveRefusesABoardOfTheOtherFamily) {
    for (const char* typed : {"4", "ball100_2"}) {
        session.fileName = typed;
        Press("BtnSave");
        EXPECT_EQ(server.Requests(), 0) << typed;
        EXPECT_TRUE(session.statusFailed) << typed;
        EXPECT_NE(session.status.find("played on 11 columns and the board shows 9"), std::string::npos)
            << session.status;
    }
}

TEST_F(StageFileCommands, SaveWarnsOfContentTheGamePlaysOtherwise) {
    session.board.SetFamily(BoardFamily::Eleven);
    Draw(At(BrickType::Normal, 0, 2, 3));
    Draw(At(BrickType::NMNormal_ND, 0, 9, 4));
    EditorCell& unknown = session.board.Cell(1, 5);
    unknown.picture = "GageStar";
    unknown.pictureShown = true;
    session.fileName = "8";
    Press("BtnSave");
    EXPECT_EQ(server.files.count("8.txt"), 1u);
    EXPECT_EQ(session.selectedLabel, "Save");
    for (const char* finding : {"line 1, column 5: \"GageStar\" is no kind", "line 2, column 3: a brick with 0 hit points",
                                "line 9, column 4: a fixed block above the visible lines"}) {
        EXPECT_NE(session.status.find(finding), std::string::npos) << finding << " in " << session.status;
    }
}

// A load takes the family from the id, draws the stage and starts the undo store from it.
TEST_F(StageFileCommands, LoadDrawsTheStageOnItsIdsFamily) {
    server.files["12.txt"] = OneBrickStage(BoardFamily::Eleven, 9);
    session.fileName = "12";
    Press("BtnLoad");
    EXPECT_FALSE(session.statusFailed) << session.status;
    EXPECT_EQ(session.board.Family(), BoardFamily::Eleven);
    EXPECT_EQ(session.board.Cell(1, 1).label, "9");
    EXPECT_TRUE(session.board.Cell(1, 1).pictureShown);
    EXPECT_EQ(session.selectedLabel, "Load");
    ExpectUndoStartsFrom(SnapshotOf(session.board));
    Press("BtnSave");
    EXPECT_EQ(server.files["12.txt"], OneBrickStage(BoardFamily::Eleven, 9));
}

// A missing stage, a text the reader refuses, and a text larger than the board or the stage's
// family all leave the board and the undo store as they were.
TEST_F(StageFileCommands, LoadThatCannotDrawLeavesTheBoardAlone) {
    std::string tooLong = "[data]\r\n";
    for (int i = 0; i < 61; ++i) tooLong += "1,\r\n";
    tooLong += "[data]\r\n";
    for (int i = 0; i < 61; ++i) tooLong += "1,\r\n";
    struct Case {
        const char* typed;
        std::string bytes;  // empty: the file is not on the server
        const char* error;
    };
    const std::vector<Case> cases = {
        {"5", "", "5.txt is not on memory"},
        {"7", "[data]\r\n1,\r\n1,\r\n", "no second \"[data]\""},
        {"9", tooLong, "it has 61 lines, the board has 60"},
        {"11", OneBrickStage(BoardFamily::Eleven), "it has 11 columns, stage 11 is played on 9"},
    };
    Draw(At(BrickType::Triangle_LB, 4, 2, 2));
    const BoardSnapshot edited = SnapshotOf(session.board);
    session.m_tempsavemap.SetUndoData(edited);
    session.m_tempsavemap.SetUndoData(edited);
    for (const Case& c : cases) {
        if (!std::string(c.bytes).empty()) server.files[std::string(c.typed) + ".txt"] = c.bytes;
        session.fileName = c.typed;
        Press("BtnLoad");
        EXPECT_TRUE(session.statusFailed) << c.typed;
        EXPECT_NE(session.status.find(c.error), std::string::npos) << c.typed << ": " << session.status;
        EXPECT_EQ(SnapshotOf(session.board), edited) << c.typed;
        EXPECT_EQ(session.board.Family(), BoardFamily::Nine) << c.typed;
        EXPECT_EQ(session.m_tempsavemap.GetUndoData(), edited) << c.typed;
    }
    EXPECT_EQ(server.stores, 0);
}

// The arrows move the number within 1..maximum (and the hundred-ball maps within their ten), then
// load; the number moves even when that stage is missing.
TEST_F(StageFileCommands, ArrowsStepTheStageNumberAndLoad) {
    session.stageMaximum = 40;
    server.files["3.txt"] = OneBrickStage(BoardFamily::Nine, 3);
    struct Case {
        const char* typed;
        const char* button;
        const char* fileName;  // after the press
        bool loaded;
    };
    const std::vector<Case> cases = {
        {"2", "Btn_Right", "3", true},        {"4", "Btn_Left", "3", true},
        {"3", "Btn_Right", "4", false},       {"1", "Btn_Left", "1", false},
        {"40", "Btn_Right", "40", false},     {"ball100_1", "Btn_Right", "ball100_2", false},
        {"ball100_10", "Btn_Right", "ball100_10", false},
    };
    for (const Case& c : cases) {
        session.fileName = c.typed;
        session.selectedLabel.clear();
        Press(c.button);
        EXPECT_EQ(session.fileName, c.fileName) << c.typed << " " << c.button;
        EXPECT_EQ(session.selectedLabel == "Load", c.loaded) << c.typed << " " << c.button << ": " << session.status;
    }
    EXPECT_EQ(server.fetches, 4);
}
