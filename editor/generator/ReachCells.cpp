/*
 * Works out which cells the bombs and line-damage items of a stage reach, for the doubling in
 * SetBlockHP. BlockHP_LineData_Bomb scans the lines from 1 up, reads each item's picture number
 * and collects its neighbours, its line or both in one list without duplicates. StruckNeighbours
 * is fixed at the edges and random for inner cells, so two scans of the same board can differ.
 */
#include "editor/generator/ReachCells.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <utility>

#include "editor/generator/GeneratorCells.h"

namespace {

// The eight around an inner cell by number 1..8: above, left, right, below, below left, below
// right, above left, above right (line offset, column offset).
constexpr std::array<std::pair<int, int>, 8> kAround = {
    {{1, 0}, {0, -1}, {0, 1}, {-1, 0}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}}};

// k distinct numbers of the eight, in the order drawn: a partial Fisher-Yates shuffle, so that a
// draw never has to be repeated.
std::vector<int> DrawDistinct(int k, EditorRandom& random) {
    std::array<int, 8> pool{};
    std::iota(pool.begin(), pool.end(), 1);
    std::vector<int> drawn;
    for (int slot = 0; slot < k; ++slot) {
        // Picking only from this slot onward leaves the numbers already drawn out of play. If slot
        // 0 picks index 4, number 5 is drawn and number 1 moves to index 4, where it can still
        // come up.
        const int pick = random.R(slot, 8);
        std::swap(pool[static_cast<std::size_t>(slot)], pool[static_cast<std::size_t>(pick)]);
        drawn.push_back(pool[static_cast<std::size_t>(slot)]);
    }
    return drawn;
}

void AddOnce(std::vector<CellPlace>& cells, CellPlace place) {
    if (std::find(cells.begin(), cells.end(), place) == cells.end()) cells.push_back(place);
}

}  // namespace

// A corner reaches 3 cells and any other edge cell 5, without a draw. An inner cell reaches 5 to 7
// of its eight neighbours, as the upper end of R is exclusive.
std::vector<CellPlace> StruckNeighbours(CellPlace place, int lineCount, int columns, EditorRandom& random) {
    const int L = place.line, C = place.column, W = columns;
    const bool first = L == 1, last = !first && L == lineCount;
    if (first || last) {
        // The one line next to the edge that lies inside the stage: 2 for the first line,
        // lineCount - 1 for the last.
        const int inward = first ? 2 : lineCount - 1;
        if (C == 1) return {{L, 2}, {inward, 1}, {inward, 2}};
        if (C == W) return {{L, W - 1}, {inward, W}, {inward, W - 1}};
        return {{L, C - 1}, {L, C + 1}, {inward, C}, {inward, C - 1}, {inward, C + 1}};
    }
    if (C == 1) return {{L + 1, 1}, {L + 1, 2}, {L, 2}, {L - 1, 1}, {L - 1, 2}};
    if (C == W) return {{L + 1, W}, {L + 1, W - 1}, {L, W - 1}, {L - 1, W}, {L - 1, W - 1}};
    std::vector<CellPlace> cells;
    for (int number : DrawDistinct(random.R(5, 8), random)) {
        const auto [lines, cols] = kAround[static_cast<std::size_t>(number - 1)];
        cells.push_back({L + lines, C + cols});
    }
    return cells;
}

std::vector<CellPlace> BlockHP_LineData_Bomb(const EditorBoard& board, int lineCount, EditorRandom& random) {
    std::vector<CellPlace> reach;
    for (int line = 1; line <= lineCount; ++line) {
        for (int column = 1; column <= board.Columns(); ++column) {
            const EditorCell& cell = board.Cell(line, column);
            if (cell.code != cell_code::kLineDamageItem && cell.code != cell_code::kBomb) continue;
            const int number = generator_cells::PictureNumber(cell.picture);
            // The code alone does not tell the shape of the reach, so an item with an unknown
            // picture adds nothing.
            if (number == 0) continue;
            // Number 1 reaches only its line, 2 and 4 only their neighbours, and 3 both.
            const bool strikesLine = number == 1 || number == 3;
            const bool strikesAround = number != 1;
            if (strikesAround) {
                for (CellPlace place : StruckNeighbours({line, column}, lineCount, board.Columns(), random)) {
                    AddOnce(reach, place);
                }
            }
            if (strikesLine) {
                for (int other = 1; other <= board.Columns(); ++other) {
                    // An item does not put its own cell in reach, though another item may.
                    if (other != column) AddOnce(reach, {line, other});
                }
            }
        }
    }
    return reach;
}
