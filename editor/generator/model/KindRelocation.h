#pragma once
// The kind relocation: walks the stage's cells once, re-deals the kind chances cell by cell over
// what is left of the row, and wherever the draw lands on the relocated kind brings the next cell
// of that kind not yet moved there. Every move is a swap, so each kind keeps its number of cells
// and the labels travel with their cells.

#include "editor/EditorSession.h"

// ChangeBlock with the relocated kind's cell code: 4 triangles, 5 line-damage items, 6 bombs.
// The weighted draw never yields doubled bricks (3) or turn bricks (7), so for them there is
// nothing to relocate: it is logged and the board is left alone.
void ChangeBlock(EditorSession& session, int kind);
