#pragma once
// The left-right mirror of a stage: every line's cells change places across the middle column and
// every triangle, fixed ones and those in the middle column included, turns to face the other way,
// so that mirroring twice gives back the same board.

#include "editor/EditorSession.h"

// ChangeReverse ("XMLCreateReverse"): the row's lines, or without a row the lowest 30 lines
// (fewer on a shorter board).
void ChangeReverse(EditorSession& session);
