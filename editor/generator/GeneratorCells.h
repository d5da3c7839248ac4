#pragma once
// What the generator's passes share about cells: the walk over a stage's lines, the plain
// candidate a pass dresses before it decides, and the numbering of triangle turns and of the four
// bomb and item pictures.

#include <array>
#include <string_view>

#include "editor/board/EditorBoard.h"

namespace generator_cells {

// Bomb and item pictures by their number 1..4 (index number - 1): horizontal, vertical, both, around.
constexpr std::array<std::string_view, 4> kBombPictures = {"brick_item_A_3", "brick_item_A_2", "brick_item_A_5",
                                                           "brick_item_A_4"};
constexpr std::array<std::string_view, 4> kItemPictures = {"brick_item_B_3", "brick_item_B_2", "brick_item_B_5",
                                                           "brick_item_B_4"};
// The number 1..4 of a bomb or item picture; 0 for any other picture.
int PictureNumber(std::string_view picture);

// A triangle's sub-kind: 1 for turn 0, 2 for 270, 3 for 180, 4 for 90 (0 for any other turn).
int TriangleSubKind(int turn);

// Every cell of lines `lineCount` down to 1, each line from column 1 to the family's width.
template <typename Visit>
void WalkTopDown(EditorBoard& board, int lineCount, Visit visit) {
    for (int line = lineCount; line >= 1; --line) {
        for (int column = 1; column <= board.Columns(); ++column) visit(line, column, board.Cell(line, column));
    }
}

// A cell a pass may fill: a visible plain picture at `size`, a white label with `label`, turn 0,
// still code 1 until the pass decides.
void DressCandidate(EditorCell& cell, float size, std::string_view label);
// Picture and label hidden, code 1.
void Empty(EditorCell& cell);

}  // namespace generator_cells
