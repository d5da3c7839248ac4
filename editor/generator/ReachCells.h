#pragma once
// The cells a bomb or line-damage item of the board would strike (`BlockHP_LineData_Bomb`): the
// curve doubles their hit points so that the stage stays as hard with the item as without.

#include <vector>

#include "editor/EditorRandom.h"
#include "editor/board/EditorBoard.h"

// Lines 1..lineCount of the family in use, line 1 first: every code 5 or 6 cell adds what its
// picture strikes (its line, its neighbours, or both); no cell twice.
std::vector<CellPlace> BlockHP_LineData_Bomb(const EditorBoard& board, int lineCount, EditorRandom& random);

// The neighbours an item strikes on a board of `lineCount` lines and `columns` columns: fixed sets
// on the first and last line and the side columns; 5 to 7 of the eight around it elsewhere.
std::vector<CellPlace> StruckNeighbours(CellPlace place, int lineCount, int columns, EditorRandom& random);
