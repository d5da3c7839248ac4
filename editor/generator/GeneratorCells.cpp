/*
 * Small cell helpers for the generator's passes: they turn pictures and turns into numbers and set
 * a cell to its candidate or empty state.
 */
#include "editor/generator/GeneratorCells.h"

#include <string>

namespace generator_cells {

int PictureNumber(std::string_view picture) {
    for (std::size_t index = 0; index < kBombPictures.size(); ++index) {
        // A bomb and an item picture at the same index share one number, so callers must tell the
        // two apart by cell code.
        if (picture == kBombPictures[index] || picture == kItemPictures[index]) return static_cast<int>(index) + 1;
    }
    return 0;
}

int TriangleSubKind(int turn) {
    switch (turn) {
        case 0: return 1;
        case 270: return 2;
        case 180: return 3;
        case 90: return 4;
        default: return 0;
    }
}

void DressCandidate(EditorCell& cell, float size, std::string_view label) {
    cell.pictureShown = true;
    cell.picture = "brick_1";
    cell.labelShown = true;
    cell.labelGreen = false;
    cell.label = std::string(label);
    cell.turn = 0;
    cell.width = size;
    cell.height = size;
    cell.code = cell_code::kEmpty;
}

// Picture name, label text and turn keep their old values.
void Empty(EditorCell& cell) {
    cell.pictureShown = false;
    cell.labelShown = false;
    cell.code = cell_code::kEmpty;
}

}  // namespace generator_cells
