#pragma once
// The line hit-point curve: writes the hit points of the stage's lines into the cell labels of the
// family in use, from the first line's band of the stage number up, with or without doubling the
// cells in reach of a bomb or line-damage item.

#include "editor/EditorSession.h"
#include "editor/generator/MapXML_Schema.h"

// GetFirstHP: the first line's hit points of a stage above 100 (stages up to 100 take the lowest
// band, 50 to 59).
int GetFirstHP(EditorRandom& random, int stagenum);
// SetBlockHP (reachDoubling) and SetBlockHP_Clear (not): lines 1..row.LineCount, every column.
// Reports and changes nothing without random numbers or when the row's lines exceed the board's.
void SetBlockHP(EditorSession& session, const MapXML_Schema& row, bool reachDoubling);

// The bonus bricks' hit points from one line to the next under the line's draw u in [0, 10000):
// one less (never below `startHpBonus`) for u from 9701, one more for u from 8801, else the same.
int DriftBonusHp(int bonus, int u, int startHpBonus);
