#pragma once
// The plus-item tools: scatter extra-ball items over the empty cells of a stage's lines, at most
// one a line, or only take them away.

#include "editor/EditorSession.h"

// ChangePlusItem ("XMLChangePlus"), stages above 100 only: removes every plus item of the stage's
// lines, then gives each line a plus item with a chance of 9001 in 10000, on the first of its empty
// cells to win its own draw: 75 % scanning even lines from the right, 60 % scanning odd lines from
// the left.
void ChangePlusItem(EditorSession& session);
// ChangePlusItem_Clear ("XMLChangePlus2"): removes the plus items of the stage's lines, of every
// line of the board for stages up to 100.
void ChangePlusItem_Clear(EditorSession& session);
