/*
 * Alternates board snapshots between two slots, with undocount telling which one the next store
 * overwrites.
 */
#include "editor/tools/TempSaveMap.h"

void TempSaveMap::SetUndoData(const BoardSnapshot& snapshot) {
    (undocount != 0 ? undodatadic2 : undodatadic) = snapshot;
    undocount = undocount != 0 ? 0 : 1;
}

void TempSaveMap::ClearData() {
    undodatadic.clear();
    undodatadic2.clear();
    undocount = 0;
}

void TempSaveMap::Restart(const BoardSnapshot& base) {
    // Resetting undocount first puts the base in undodatadic and leaves GetUndoData with the empty
    // slot.
    ClearData();
    SetUndoData(base);
}
