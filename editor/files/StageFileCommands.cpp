#include "editor/EditorCommands.h"
#include "platform/log/Log.h"

// Stand-in until the stage file buttons are built: they only reset the tools.
void AddStageFileCommands(EditorCommands&) { logging::Warning("Editor > the stage file buttons are not built yet"); }
