#pragma once
// CScrollBar_Flag: one row of the flag picker, eight cells "Stage-1".."Stage-8", each with the
// flag textures "texture" and "cover". The row takes its number from its object's name ("0", "1",
// ...), so row r offers flags 8r+1 .. 8r+8: rows 0..24 offer 1..193, then 255 (no country) in the
// cell of 194, and the cells after it are hidden. The cover dims every flag but the chosen one.

#include <functional>
#include <string_view>

#include "platform/engine/Component.h"

class CScrollBar_Flag : public engine::Component {
public:
    static constexpr int kCells = 8;
    // What a cell does when clicked: the cell and its flag.
    using ChooseFlag = std::function<void(engine::Object* cell, int flag)>;

    // The row number a row name stands for: its integer value, 0 when it is negative or not a
    // whole number.
    static int RowNumber(std::string_view name);
    // The flag cell `cell` (1..8) of row `row` shows, or 0 for a hidden cell.
    static int FlagAt(int row, int cell);

    // Shows the row's flags with `chosen` uncovered; a click on a shown cell calls `choose`.
    void UpdateData(int chosen, const ChooseFlag& choose);
};
