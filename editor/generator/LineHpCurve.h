#pragma once
// The line hit-point curve: writes the hit points of the stage's lines into the cell labels of the
// family in use, from the first line's band of the stage number up, with or without doubling the
// cells in reach of a bomb or line-damage item.

#include "editor/EditorSession.h"
#include "editor/generator/MapXML_Schema.h"

// GetFirstHP: the first line's hit points of a stage above 100.
int GetFirstHP(EditorRandom& random, int stagenum);
// SetBlockHP (reachDoubling) and SetBlockHP_Clear (not): lines 1..row.LineCount, every column.
void SetBlockHP(EditorSession& session, const MapXML_Schema& row, bool reachDoubling);
