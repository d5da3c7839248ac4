#include "editor/server/LevelServerChoice.h"

#include "platform/log/Log.h"

// Stand-in until the servers are built.
std::unique_ptr<LevelServer> MakeLevelServer(const std::string& stagesDir) {
    logging::Warning("Editor.LevelServer > no level server is built yet (asked for \"{0}\")", stagesDir);
    return nullptr;
}
