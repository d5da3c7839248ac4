// The editor's file buttons against a real FTP server on loopback: a stage saved, changed and
// loaded back, the stage summary built from the stages on the server with one listing, and a
// server that refuses the login or drops the transfer: each failure is shown and no stage is lost.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "core/stages/StageFile.h"
#include "core/stages/StageSummary.h"
#include "editor/NewMapTool.h"
#include "editor/board/PictureTable.h"
#include "editor/files/StageText.h"
#include "tests/editor/server/FtpServerFixture.h"

namespace {

using editortest::FtpMode;
using editortest::FtpServerFixture;

std::string Committed(const std::string& resource) {
    std::ifstream in(std::string(QELVO_ASSETS_DIR) + "/" + resource, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class EditorOverFtpTest : public FtpServerFixture {
protected:
    EditorOverFtpTest() : ftp(LevelServer()) {
        session.server = ftp.get();
        session.stageMaximum = 12000;
    }

    void Press(const std::string& button, const std::string& stage) {
        session.fileName = stage;
        tool.onBtnEvent_Make(button);
    }
    std::string BoardText() const { return WriteStageText(SnapshotOf(session.board), session.board.Family()); }

    std::unique_ptr<FtpLevelServer> ftp;
    EditorSession session;
    NewMapTool tool{session};
};

TEST_F(EditorOverFtpTest, AStageSavedAndLoadedBackIsTheSameAndTheSummaryCountsTheServersStages) {
    // Stage 39 loaded from the server as the designer left it, saved again as 41.
    ASSERT_TRUE(ftp->Store("39.txt", Committed("map_9/39")).ok);
    ASSERT_TRUE(ftp->Store("2.txt", Committed("map_11/2")).ok);
    Press("BtnLoad", "39");
    ASSERT_FALSE(session.statusFailed) << session.status;
    EXPECT_EQ(BoardText(), Committed("map_9/39"));
    Press("BtnSave", "41");
    ASSERT_FALSE(session.statusFailed) << session.status;
    EXPECT_EQ(session.selectedLabel, "Save");
    EXPECT_EQ(StageOnDisk("41.txt"), Committed("map_9/39"));

    // The even stage comes back on the 11-column board.
    Press("BtnLoad", "2");
    EXPECT_EQ(session.board.Family(), BoardFamily::Eleven);
    EXPECT_EQ(BoardText(), Committed("map_11/2"));

    const std::size_t before = server.Commands().size();
    Press("XMLCreate_Score", "2");
    ASSERT_FALSE(session.statusFailed) << session.status;
    EXPECT_EQ(session.selectedLabel, "ScoreSave");
    std::vector<std::string> commands = server.Commands();
    commands.erase(commands.begin(), commands.begin() + static_cast<std::ptrdiff_t>(before));
    EXPECT_EQ(std::count(commands.begin(), commands.end(), "NLST"), 1) << "one listing per summary run";

    const auto rows = StageSummary::Parse(StageOnDisk("Score.txt"), "Score.txt");
    ASSERT_EQ(rows.size(), 3u);
    int index = 0;
    for (const auto& [stage, resource] : {std::pair{2, "map_11/2"}, std::pair{39, "map_9/39"}, std::pair{41, "map_9/39"}}) {
        EXPECT_EQ(rows[static_cast<std::size_t>(index++)],
                  StageSummary::RowOfStage(stage, StageFile::Parse(Committed(resource)).cells))
            << stage;
    }
}

TEST_F(EditorOverFtpTest, ARefusedLoginOrADroppedTransferIsShownAndLosesNoStage) {
    ASSERT_TRUE(ftp->Store("39.txt", Committed("map_9/39")).ok);
    Press("BtnLoad", "39");
    ASSERT_FALSE(session.statusFailed) << session.status;
    tool.onBtnEvent_Make("Btn_Brick0");
    tool.onBtnEvent(1, 1);  // the designer's edit, not yet saved
    const std::string edited = BoardText();
    ASSERT_NE(edited, Committed("map_9/39"));

    for (FtpMode mode : {FtpMode::RefuseLogin, FtpMode::DropTransfer}) {
        server.SetMode(mode);
        Press("BtnSave", "39");
        EXPECT_TRUE(session.statusFailed) << session.status;
        EXPECT_NE(session.selectedLabel, "Save");
        EXPECT_EQ(StageOnDisk("39.txt"), Committed("map_9/39")) << "the stage on the server is as it was";
        EXPECT_EQ(BoardText(), edited) << "the board keeps the designer's edit";

        Press("BtnLoad", "39");
        EXPECT_TRUE(session.statusFailed) << session.status;
        EXPECT_EQ(BoardText(), edited) << "a failed load leaves the board";
    }
    server.SetMode(FtpMode::Normal);
    Press("BtnSave", "39");
    EXPECT_FALSE(session.statusFailed) << session.status;
    EXPECT_EQ(StageOnDisk("39.txt"), edited);
}

}  // namespace
