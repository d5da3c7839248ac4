#include "editor/generator/model/ModelCellLook.h"

#include <array>

namespace model_look {
namespace {

constexpr std::array<std::string_view, 4> kItemPictures = {"brick_item_B_3", "brick_item_B_2", "brick_item_B_5",
                                                           "brick_item_B_4"};
constexpr std::array<std::string_view, 4> kBombPictures = {"brick_item_A_3", "brick_item_A_2", "brick_item_A_5",
                                                           "brick_item_A_4"};

std::string_view NumberedPicture(const std::array<std::string_view, 4>& pictures, int number) {
    return pictures[static_cast<std::size_t>(number >= 1 && number <= 4 ? number - 1 : 0)];
}

}  // namespace

void DressCandidate(EditorCell& cell, const BoardGeometry& geometry) {
    cell.picture = "brick_1";
    cell.pictureShown = true;
    cell.turn = 0;
    cell.width = geometry.cellSize;
    cell.height = geometry.cellSize;
    cell.label = "50";
    cell.labelShown = true;
    cell.labelGreen = false;
    cell.code = cell_code::kEmpty;
}

void Empty(EditorCell& cell) {
    cell.pictureShown = false;
    cell.labelShown = false;
    cell.code = cell_code::kEmpty;
}

void MakePlusItem(EditorCell& cell, const BoardGeometry& geometry) {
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
