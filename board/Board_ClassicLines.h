#pragma once
// The random lines of classic mode as they are drawn, before any piece is made: every turn one line
// of the 9-column board with one extra-ball item, 4 or 5 bricks and, on the levels chosen for it, a
// line-damage item, no two in one column. The draws come in a fixed order, so a seeded random
// source replays the same lines. Board::CreateClassicLines puts a drawn line on the board.

#include <array>
#include <functional>

#include "board/pieces/ItemType.h"
#include "core/stages/BrickType.h"

namespace classic_lines {

inline constexpr int kColumns = 9;

// A whole number with low <= v < high, uniformly.
using Draw = std::function<int(int low, int high)>;

// What one column of a line holds: a brick, an item, or neither.
struct Cell {
    BrickType brick = BrickType::None;
    ItemType item = ItemType::None;
};

struct Line {
    std::array<Cell, kColumns> cells;
    // Every brick of the line has this many.
    int hitPoints = 0;
};

// The line of `level` (turns played, 0 for the first); `itemLine` when the level is the one chosen
// for a line-damage item.
Line DrawLine(const Draw& draw, int level, bool itemLine);

// Where the line-damage item goes when its drawn column is the extra ball's.
int DamageColumnBeside(int ballColumn);

// The level of the next line with a line-damage item, once the line of `level` is made: 4 or 5
// levels on when `level` was the chosen one, else unchanged.
int NextItemLevel(const Draw& draw, int level, int itemLevel);

// The share of triangles among a level's bricks, in hundredths.
float TriangleChance(int level);

}  // namespace classic_lines
