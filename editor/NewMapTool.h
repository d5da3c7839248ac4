#pragma once
// The editor's controller: the toolbar dispatcher and the cell clicks, over the session's board.
// Every change of the board, by a click or a command, goes into the session's undo store.

#include <optional>
#include <string>
#include <string_view>

#include "editor/EditorCommands.h"
#include "editor/EditorSession.h"
#include "editor/tools/ToolState.h"

class NewMapTool {
public:
    // The scene start's part of the model: no tool chosen, and the board as it is now is the undo
    // store's base.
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

    // The line and cell operations by cell name ("Brick_line3_5"), in the family in use.
    void DeleteLine(std::string_view clicklinename);
    // Line copy from the line of `movelinename` onto the line of `clicklinename`.
    void MoveLine(std::string_view clicklinename, std::string_view movelinename);
    // The two cells exchange everything they show and their code.
    void MoveBlock(std::string_view clicklinename, std::string_view movelinename);

private:
    void ResetTools();
    bool RunToolbarButton(std::string_view button);
    void ApplyClick(int line, int column);
    // The second click of line copy or move, or the first when none is held yet.
    void PairClick(int& state, int line, int column,
                   void (NewMapTool::*operation)(std::string_view, std::string_view));
    void Undo();
    // Stores the board into the undo store when it differs from the latest stored board.
    void RecordChange();
    std::optional<CellPlace> PlaceOnBoard(std::string_view name) const;

    EditorSession& session;
    EditorCommands commands;
    ToolState tools;
    std::optional<CellPlace> marker;
};
