#pragma once
// The level server the editor works against: a local folder when the designer names one
// (--stages-dir), else the studio's FTP server from the settings group "levelServer" with the
// password from the user settings file or the environment (never from the shipped defaults).

#include <memory>
#include <string>

#include "editor/server/LevelServer.h"

// Null, with a log line saying what is missing, when neither is usable.
std::unique_ptr<LevelServer> MakeLevelServer(const std::string& stagesDir);
