#pragma once
// The level server the editor works against: a local folder when the designer names one
// (--stages-dir), else the studio's FTP server from the settings group "levelServer" with the
// password from the user settings file or the environment (never from the shipped defaults).

#include <memory>
#include <string>

#include "editor/server/LevelServer.h"
#include "platform/settings/Settings.h"

// The environment variable that gives the level server's password, besides the settings' own
// QELVO_LEVELSERVER_PASSWORD; it wins over the user settings file.
inline constexpr const char* kLevelServerPasswordVariable = "QELVO_LEVEL_SERVER_PASSWORD";

// Null, with a log line saying what is missing, when neither is usable.
std::unique_ptr<LevelServer> MakeLevelServer(const std::string& stagesDir);
std::unique_ptr<LevelServer> MakeLevelServer(const std::string& stagesDir, const settings::Settings& settings,
                                             const settings::Settings::EnvironmentLookup& environment);
