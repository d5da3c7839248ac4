#pragma once
// The stage text as the editor writes and reads it, in exactly the bytes the game reads:
//   "[data]", the kind lines from the top line down, "[data]", the hit-point lines in the same
//   order; every value followed by ","; CR LF after every line; UTF-8 without a byte-order mark.

#include <string>
#include <string_view>

#include "editor/board/BoardFamily.h"
#include "editor/board/StateIn_Map.h"

struct StageTextRead {
    bool ok = false;
    std::string error;        // why the text was refused (ok false)
    BoardSnapshot records;    // line (from 1) to that line's records in column order
    int columns = 0;          // values per line
    int lines = 0;
};

// The board's snapshot in the family's width: every line from 1 up to the highest line holding
// anything, and at least the family's minimum lines.
std::string WriteStageText(const BoardSnapshot& snapshot, BoardFamily family);
// Reads by the game's rules (the first line skipped, the last "[data]" separating the halves, the
// halves paired from the bottom line) and refuses, whole, what the board cannot show as the game
// would play it: no second "[data]", a kind that is neither a name nor a number, hit points that
// are not whole numbers, hit-point lines that do not match their kind lines in number or length,
// or kind lines of different widths.
StageTextRead ReadStageText(std::string_view text);
