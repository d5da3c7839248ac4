#include "editor/tools/Brush.h"

#include <algorithm>
#include <array>
#include <string>

#include "editor/board/PictureTable.h"

namespace {

// What a freshly painted brick shows; the steps then set its hit points.
constexpr int kNewBrickHitPoints = 1;

constexpr std::array<std::string_view, 4> kBrushTriangles = {"brick_5_1", "brick_lock_6_1", "brick_lock_0_1",
                                                             "brick_8_1"};

enum class BrushShape {
    Eraser,
    Brick,      // plain bricks, fixed blocks, bombs and turn bricks: the cell's size, label "1" unless solid
    Triangle,   // as Brick, turned a quarter on from the cell's turn
    ItemSized,  // items and the pictures outside the table: the item size, label hidden
};

BrushShape ShapeOf(std::string_view brush) {
    if (brush == kEraserPicture) return BrushShape::Eraser;
    if (IsTrianglePicture(brush)) return BrushShape::Triangle;
    // "Bluishgreen_A01" reads back as a plain brick but is placed like an item.
    if (brush == "Bluishgreen_A01") return BrushShape::ItemSized;
    const BrickType kind = picture_table::KindOf(brush, 0).kind;
    return IsBrickKind(kind) ? BrushShape::Brick : BrushShape::ItemSized;
}

// The look the picture table gives `picture` at `turn`; nullopt for a picture outside it.
std::optional<KindLook> TableLook(std::string_view picture, int turn) {
    const PictureKind read = picture_table::KindOf(picture, turn);
    if (read.kind == BrickType::None) return std::nullopt;
    return picture_table::LookOf(read.kind, false);
}

}  // namespace

std::optional<int> NextTriangleTurn(int turn) {
    switch (turn) {
        case 0:
            return 270;
        case 270:
            return 180;
        case 180:
            return 90;
        case 90:
            return 0;
        default:
            return std::nullopt;
    }
}

bool IsTrianglePicture(std::string_view picture) {
    return std::find(kBrushTriangles.begin(), kBrushTriangles.end(), picture) != kBrushTriangles.end();
}

void PaintBrush(EditorCell& cell, std::string_view brush, const BoardGeometry& geometry) {
    const int previousTurn = cell.turn;
    cell.width = geometry.cellSize;
    cell.height = geometry.cellSize;
    cell.turn = 0;
    cell.labelGreen = false;

    const BrushShape shape = ShapeOf(brush);
    if (shape == BrushShape::Eraser) {
        cell.pictureShown = false;
        cell.labelShown = false;
        cell.code = cell_code::kEmpty;
        return;
    }

    // The brush always sets its own picture: a doubled triangle painted plain becomes plain.
    cell.picture = std::string(brush);
    cell.pictureShown = true;
    if (shape == BrushShape::ItemSized) {
        cell.width = geometry.itemSize;
        cell.height = geometry.itemSize;
        cell.labelShown = false;
        // The code the picture table gives the picture; pictures outside the table keep the cell's.
        if (auto look = TableLook(brush, 0)) cell.code = look->code;
        return;
    }

    if (shape == BrushShape::Triangle) cell.turn = NextTriangleTurn(previousTurn).value_or(0);
    const std::optional<KindLook> look = TableLook(brush, cell.turn);
    cell.code = look->code;
    // Blocks that cannot be destroyed carry no hit points and show no label, as when drawn.
    cell.labelShown = look->labelShown;
    if (look->labelShown) cell.label = std::to_string(kNewBrickHitPoints);
}
