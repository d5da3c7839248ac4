#include "editor/EditorCommands.h"
#include "platform/log/Log.h"

// Stand-in until the generator buttons are built: they only reset the tools.
void AddGeneratorCommands(EditorCommands&) { logging::Warning("Editor > the generator buttons are not built yet"); }
