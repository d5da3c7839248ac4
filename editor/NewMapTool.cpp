#include "editor/NewMapTool.h"

#include "platform/log/Log.h"

// Stand-in until the tools are built: commands run, clicks do nothing.
NewMapTool::NewMapTool(EditorSession& session, EditorCommands commands)
    : session(session), commands(std::move(commands)) {}

void NewMapTool::onBtnEvent_Make(std::string_view button) {
    if (const EditorCommand* command = commands.Find(button)) (*command)(session);
}

void NewMapTool::onBtnEvent(int line, int column) {
    logging::Warning("Editor > the cell tools are not built yet (line {0}, column {1})", line, column);
}

void NewMapTool::PageMove(bool down) { session.scrollY += down ? -125.0f : 125.0f; }
void NewMapTool::ScaleMove(bool) {}
