#pragma once
// A small editor session with the toolbar and cell clicks of the real controller, no commands
// registered unless a test adds them.

#include <gtest/gtest.h>

#include <string>

#include "editor/NewMapTool.h"
#include "editor/board/PictureTable.h"

class ToolFixture : public ::testing::Test {
protected:
    explicit ToolFixture(EditorCommands commands = {}) : tool(session, std::move(commands)) {}

    void Press(const std::string& button) { tool.onBtnEvent_Make(button); }
    void Click(int line, int column) { tool.onBtnEvent(line, column); }
    void Paint(const std::string& brushButton, int line, int column) {
        Press(brushButton);
        Click(line, column);
    }
    EditorCell& Cell(int line, int column) { return session.board.Cell(line, column); }

    // Sets a cell as a stage drawn onto the board would show it.
    void Put(int line, int column, BrickType kind, int hp, int temphp2 = 0) {
        DrawRecord(
            Cell(line, column),
            StateIn_Map(kind, hp, static_cast<float>(column - 1), static_cast<float>(line - 1), temphp2),
            session.board.Geometry());
    }

    EditorSession session{12};
    NewMapTool tool;
};
