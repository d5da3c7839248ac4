#pragma once
// The editor's controller: the toolbar dispatcher and the cell clicks, over the session's board.

#include <optional>
#include <string>
#include <string_view>

#include "editor/EditorCommands.h"
#include "editor/EditorSession.h"
#include "editor/tools/ToolState.h"

class NewMapTool {
public:
    explicit NewMapTool(EditorSession& session, EditorCommands commands = AllEditorCommands());

    // onBtnEvent_Make: a toolbar button by name.
    void onBtnEvent_Make(std::string_view button);
    // onBtnEvent: a click on a cell of the family in use.
    void onBtnEvent(int line, int column);

    EditorSession& Session() { return session; }
    const ToolState& Tools() const { return tools; }
    // Select_ClickObj: the cell the selection marker stands on, or none when it is parked.
    std::optional<CellPlace> Marker() const { return marker; }
    const EditorCommands& Commands() const { return commands; }

    // Page and zoom of the board view.
    void PageMove(bool down);
    void ScaleMove(bool out);

private:
    EditorSession& session;
    EditorCommands commands;
    ToolState tools;
    std::optional<CellPlace> marker;
};
