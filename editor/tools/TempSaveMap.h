#pragma once
// The one-step undo store: two snapshot slots written in turn, so that the slot written one store
// before the latest holds the board as it was before the latest edit.

#include "editor/board/StateIn_Map.h"

class TempSaveMap {
public:
    void SetUndoData(const BoardSnapshot& snapshot);
    // The slot written one store before the latest; empty when there is none.
    const BoardSnapshot& GetUndoData() const { return undocount != 0 ? undodatadic2 : undodatadic; }
    // The slot written last: the board as it was after the latest edit.
    const BoardSnapshot& Latest() const { return undocount != 0 ? undodatadic : undodatadic2; }
    void ClearData();
    // ClearData, then the board as it is now as the base, so that the first edit after a load, a
    // save or the start can be taken back too.
    void Restart(const BoardSnapshot& base);

private:
    BoardSnapshot undodatadic;
    BoardSnapshot undodatadic2;
    int undocount = 0;
};
