#pragma once
// The only file names a level server is ever asked for: a stage text "<stage id>.txt" ("150.txt",
// "ball100_3.txt", exactly as StageId writes it) and the summary "Score.txt". Anything else a
// designer typed is refused before a request is made, so no typed text reaches a server path or
// an FTP command.

#include <string_view>

#include "editor/server/LevelServer.h"

inline constexpr std::string_view kSummaryFileName = "Score.txt";

// Done, or a failure naming the refused name and what is accepted (also logged).
LevelServerResult CheckLevelServerFileName(std::string_view name);
