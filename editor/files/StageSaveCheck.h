#pragma once
// What a designer should hear about before a stage text goes to the level server: content the
// game will play differently from how the board shows it. Warnings only; the save goes on.

#include <string>
#include <vector>

#include "editor/board/EditorBoard.h"
#include "editor/board/StateIn_Map.h"

// One line per finding, naming the cell ("line 12, column 3: ..."), in board order.
std::vector<std::string> StageSaveWarnings(const EditorBoard& board, const BoardSnapshot& snapshot);
