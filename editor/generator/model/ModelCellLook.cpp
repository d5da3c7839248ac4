/*
 * Sets the fields that make a cell look like a given kind, and works out the turns of triangles.
 * Candidates and empty cells are passed on to generator_cells, while the plus item is written here
 * field by field.
 */
#include "editor/generator/model/ModelCellLook.h"

#include "editor/generator/GeneratorCells.h"

#include <array>

namespace model_look {
namespace {

using generator_cells::kBombPictures;
using generator_cells::kItemPictures;

// Number 3 reads index 2. Any number outside 1 to 4 falls back to the first picture, so the index
// stays inside the array.
std::string_view NumberedPicture(const std::array<std::string_view, 4>& pictures, int number) {
    return pictures[static_cast<std::size_t>(number >= 1 && number <= 4 ? number - 1 : 0)];
}

}  // namespace

void DressCandidate(EditorCell& cell, const BoardGeometry& geometry) {
    generator_cells::DressCandidate(cell, geometry.cellSize, "50");
}

void Empty(EditorCell& cell) { generator_cells::Empty(cell); }

void MakePlusItem(EditorCell& cell, const BoardGeometry& geometry) {
    // The cell may have been emptied before, with picture and label hidden, so visibility and size
    // are set again and not taken over.
    cell.picture = "item_plus1";
    cell.pictureShown = true;
    cell.turn = 0;
    cell.width = geometry.itemSize;
    cell.height = geometry.itemSize;
    cell.labelShown = false;
    cell.labelGreen = false;
    cell.code = cell_code::kPlusItem;
}

std::string_view ItemPicture(int number) { return NumberedPicture(kItemPictures, number); }
std::string_view BombPicture(int number) { return NumberedPicture(kBombPictures, number); }

int DrawTriangleTurn(EditorRandom& random) {
    const int u = random.R(0, 10000);
    if (u < 2500) return 0;
    if (u < 5000) return 270;
    if (u < 7500) return 180;
    return 90;
}

int MirrorTurn(int turn) {
    // The remainder of a negative number is negative in C++, so 360 is added first: -90 becomes
    // 270 and is mirrored to 0.
    switch ((turn % 360 + 360) % 360) {
        case 0: return 270;
        case 270: return 0;
        case 180: return 90;
        case 90: return 180;
        default: return turn;
    }
}

bool HasFacing(int code) {
    return code == cell_code::kTriangle || code == cell_code::kFixedTriangle || code == cell_code::kSolidTriangle;
}

}  // namespace model_look
