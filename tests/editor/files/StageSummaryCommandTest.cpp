#include <gtest/gtest.h>

#include "MemoryLevelServer.h"
#include "core/stages/StageSummary.h"
#include "editor/EditorCommands.h"
#include "editor/EditorSession.h"
#include "editor/board/PictureTable.h"
#include "editor/files/StageText.h"

namespace {

StateIn_Map At(BrickType kind, int hp, int line, int column) {
    return StateIn_Map(kind, hp, static_cast<float>(column - 1), static_cast<float>(line - 1));
}

std::string Stage(BoardFamily family, const std::vector<StateIn_Map>& records) {
    BoardSnapshot snapshot;
    for (const StateIn_Map& record : records) snapshot[record.Line()].push_back(record);
    return WriteStageText(snapshot, family);
}

class StageSummaryCommand : public ::testing::Test {
protected:
    StageSummaryCommand() {
        AddStageFileCommands(commands);
        session.server = &server;
        session.stageMaximum = 100;
        // Bricks on lines 1, 2 and 5 and an item on line 3: three lines of 9 with 4 bricks.
        server.files["1.txt"] = Stage(BoardFamily::Nine, {At(BrickType::Normal, 5, 1, 1), At(BrickType::Normal, 5, 1, 2),
                                                          At(BrickType::Triangle_LB, 2, 2, 5),
                                                          At(BrickType::ItemPlus1, 0, 3, 3),
                                                          At(BrickType::SurroundBomb, 8, 5, 9)});
        // 110 values in groups of 9: the top line's last value falls in the second group, line 1's
        // first in the twelfth; the last two values make no whole group.
        server.files["2.txt"] = Stage(BoardFamily::Eleven, {At(BrickType::Normal, 1, 10, 11),
                                                            At(BrickType::Normal, 1, 1, 1),
                                                            At(BrickType::Normal, 1, 1, 11)});
        server.files["101.txt"] = Stage(BoardFamily::Nine, {At(BrickType::Normal, 1, 1, 1)});  // above the maximum
        server.files["ball100_1.txt"] = Stage(BoardFamily::Eleven, {At(BrickType::Normal, 1, 1, 1)});
        server.files["Score.txt"] = "old";
    }

    void Press(std::string_view button) { (*commands.Find(button))(session); }

    EditorCommands commands;
    MemoryLevelServer server;
    EditorSession session;
};

}  // namespace

// One listing, one fetch per listed stage up to the maximum, and rows the game reads back as
// they were counted.
TEST_F(StageSummaryCommand, CountsEveryListedStageByTheGamesRule) {
    session.fileName = "77";
    Press("XMLCreate_Score");
    EXPECT_EQ(server.listings, 1);
    EXPECT_EQ(server.fetches, 2);
    EXPECT_EQ(server.files["Score.txt"], "1,27,23,3\r\n2,18,16,2\r\n");
    const std::vector<MapXML_Score_Schema> rows = StageSummary::Parse(server.files["Score.txt"], "Score.txt");
    EXPECT_EQ(rows, (std::vector<MapXML_Score_Schema>{{1, 27, 23, 3}, {2, 18, 16, 2}}));
    EXPECT_EQ(session.selectedLabel, "ScoreSave");
    EXPECT_FALSE(session.statusFailed) << session.status;
    EXPECT_EQ(session.fileName, "77");
}

// A stage that cannot be fetched or read is named and left out; the others still count.
TEST_F(StageSummaryCommand, UnreadableStagesAreNamedAndLeftOut) {
    server.unfetchable.insert("3.txt");
    server.files["5.txt"] = "[data]\r\n1,\r\n";
    Press("XMLCreate_Score");
    EXPECT_EQ(server.files["Score.txt"], "1,27,23,3\r\n2,18,16,2\r\n");
    EXPECT_EQ(session.selectedLabel, "ScoreSave");
    EXPECT_TRUE(session.statusFailed);
    EXPECT_NE(session.status.find("3.txt: cannot be fetched: the connection dropped"), std::string::npos) << session.status;
    EXPECT_NE(session.status.find("5.txt: line 2: no \"[data]\""), std::string::npos) << session.status;
}

TEST_F(StageSummaryCommand, FailuresStoreNothingAndShowNoScoreSave) {
    server.listingFails = true;
    Press("XMLCreate_Score");
    EXPECT_EQ(server.stores, 0);
    EXPECT_EQ(server.files["Score.txt"], "old");
    EXPECT_TRUE(session.statusFailed);
    EXPECT_NE(session.status.find("the listing broke off"), std::string::npos) << session.status;

    server.listingFails = false;
    server.storeError = "553 not allowed";
    Press("XMLCreate_Score");
    EXPECT_TRUE(session.statusFailed);
    EXPECT_NE(session.status.find("553 not allowed"), std::string::npos) << session.status;
    EXPECT_TRUE(session.selectedLabel.empty());
}
