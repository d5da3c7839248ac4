#pragma once
// The stage file: a text that lists, row by row, the kind of every cell and then its hit points.
//
//   [data]              first line, skipped whatever it holds
//   0,1,1,101,0,...     kind rows, top row first: a kind number (or name) and "," per cell
//   [data]              the last line equal to "[data]" separates the two halves
//   0,12,12,0,0,...     hit-point rows in the same order, one whole number and "," per cell
//
// Lines end in CR LF (LF alone is accepted too); blank lines are ignored; empty values between
// commas are dropped, so a trailing or doubled comma is harmless.

#include <string>
#include <string_view>
#include <vector>

#include "core/stages/StateIn.h"

// Why a file was refused: the 1-based line of the text (blank lines counted) and a reason.
struct StageFileError {
    int lineNumber = 0;
    std::string reason;
};

// A breakable brick that the file left without hit points (none given, 0 or below): it gets 1 so
// that the stage can always be won.
struct StageFileRepair {
    int column = 0;
    int row = 0;
    int hitPointsRead = 0;
};

struct StageFileParse {
    bool succeeded = false;
    // Bottom row (y = 0) first; the cells of a row in left-to-right order.
    std::vector<StateIn> cells;
    // (number of non-blank lines - 2) / 2: the row count of a well-formed file.
    int lineCount = 0;
    std::vector<StageFileRepair> repairs;
    StageFileError error;  // set when !succeeded
};

class StageFile {
public:
    // Pure: the whole text is accepted or refused; a refused file gives no cells.
    static StageFileParse Parse(std::string_view text);
};
