/*
 * Presses the model tools' buttons by name on a tool of its own: each name must have a command
 * bound to it, and two of them are run to see a result on the board or in the log.
 */
#include <gtest/gtest.h>

#include "editor/NewMapTool.h"
#include "platform/log/Log.h"
#include "tests/editor/model/ModelFixture.h"

TEST(ModelButtons, EveryButtonRunsItsTool) {
    EditorSession session = model_test::SessionWithRow({.Stage = 151, .LineCount = 1});
    session.board.ClearMap();
    session.board.Cell(1, 1).code = cell_code::kPlain;
    NewMapTool tool(session);
    for (const char* button : {"XMLCreateModel", "XMLChangeX2", "XMLChangeTriangle", "XMLChangeItem",
                               "XMLChangeBlockItem", "XMLChangeOnOff", "XMLChangePlus", "XMLChangePlus2",
                               "XMLCreateReverse"}) {
        EXPECT_NE(tool.Commands().Find(button), nullptr) << button;
    }
    // The line is nine columns wide, so the mirror of column 1 is column 9.
    tool.onBtnEvent_Make("XMLCreateReverse");
    EXPECT_EQ(session.board.Cell(1, 9).code, cell_code::kPlain);
    logging::Capture log;
    tool.onBtnEvent_Make("XMLChangeOnOff");
    EXPECT_TRUE(log.Contains("nothing to relocate"));
}
