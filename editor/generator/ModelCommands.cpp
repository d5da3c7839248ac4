#include "editor/EditorCommands.h"
#include "platform/log/Log.h"

// Stand-in until the model buttons are built: they only reset the tools.
void AddModelCommands(EditorCommands&) { logging::Warning("Editor > the model buttons are not built yet"); }
