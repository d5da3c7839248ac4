#pragma once
// MoveBlock's two-cell swap: the cells exchange everything they show and their code.

#include "editor/board/EditorBoard.h"

void SwapCells(EditorBoard& board, CellPlace first, CellPlace second);
