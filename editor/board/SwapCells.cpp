/*
 * Exchanges two whole cells of the family in use, sizes and hidden label text included.
 */
#include "editor/board/SwapCells.h"

#include <utility>

void SwapCells(EditorBoard& board, CellPlace first, CellPlace second) {
    if (first == second) return;
    std::swap(board.Cell(first.line, first.column), board.Cell(second.line, second.column));
}
