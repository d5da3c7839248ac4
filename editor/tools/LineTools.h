#pragma once
// Whole-line tools on the family in use: line delete and line copy.

#include "editor/board/EditorBoard.h"

// DeleteLine: every cell of `line` that shows a picture is emptied (code 1).
void DeleteLine(EditorBoard& board, int line);

// MoveLine: every cell of `sourceLine` that shows a picture of the picture table is copied whole
// (picture, turn, size, label, code) onto the cell of its column in `targetLine`; the target's
// other cells stay as they were.
void MoveLine(EditorBoard& board, int targetLine, int sourceLine);
