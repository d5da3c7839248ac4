/*
 * Records the cells of the stage's lines, clears the board and paints each cell again from its
 * record, so that one kind of piece disappears while the others stay. Record reduces a cell to its
 * code, turn, label and picture, and DrawBack derives the look from these. The number of cells
 * left empty goes back to the deal passes, which use it to limit how many cells they consider.
 */
#include "editor/generator/BoardRedraw.h"

#include <cmath>

#include "editor/generator/GeneratorCells.h"

namespace {

using namespace generator_cells;

ChangeBlockData Record(const EditorCell& cell, int line, int column, int nohavetype) {
    ChangeBlockData record;
    record.xpos = column;
    record.ypos = line;
    record.blockhp = cell.label;
    record.blockhpGreen = cell.labelGreen;
    record.picture = cell.picture;
    // The code stays at its empty default, which sends DrawBack to its last case.
    if (cell.code == nohavetype) return record;  // recorded as an empty cell
    record.blocktype = cell.code;
    // Brings the turn into 0 to 359, also for negative values, where % alone keeps the sign: -90
    // becomes 270 and 450 becomes 90.
    record.rotate_z = static_cast<float>(((cell.turn % 360) + 360) % 360);
    if (cell.code == cell_code::kTriangle) record.blocktype_inner = TriangleSubKind(cell.turn);
    if (cell.code == cell_code::kLineDamageItem || cell.code == cell_code::kBomb) {
        record.blocktype_inner = PictureNumber(cell.picture);
    }
    return record;
}

// Numbers 1 to 4 pick entries 0 to 3. Any other number falls back to the first picture, which
// keeps the index inside the array.
std::string_view NumberedPicture(const std::array<std::string_view, 4>& pictures, int number) {
    return pictures[static_cast<std::size_t>(number >= 1 && number <= 4 ? number - 1 : 0)];
}

// Draws one record back; false when the cell ends up empty.
bool DrawBack(EditorCell& cell, const ChangeBlockData& record, const BoardGeometry& geometry) {
    // Start from a full-size, unturned cell with its label shown; the cases below change only what
    // differs for their kind.
    cell.code = record.blocktype;
    cell.pictureShown = true;
    cell.labelShown = true;
    cell.turn = 0;
    cell.width = geometry.cellSize;
    cell.height = geometry.cellSize;
    const int recordedTurn = static_cast<int>(std::lround(record.rotate_z));
    // Passing white as false does not make the label green; it leaves the colour that
    // ReSetCurrentScreen has just restored.
    auto show = [&](std::string_view picture, bool white) {
        cell.picture = std::string(picture);
        if (white) cell.labelGreen = false;
    };
    auto asItem = [&] {
        cell.labelShown = false;
        cell.width = geometry.itemSize;
        cell.height = geometry.itemSize;
    };
    switch (record.blocktype) {
        case cell_code::kPlain:
        case cell_code::kPlainDoubled:
            // Only the "brick_8" look is kept; a plain brick with any other picture comes back as
            // "brick_1".
            show(record.picture == "brick_8" ? "brick_8" : "brick_1", !record.blockhpGreen);
            break;
        case cell_code::kTriangle:
            show(record.picture == "brick_8_1" ? "brick_8_1" : "brick_5_1", !record.blockhpGreen);
            cell.turn = recordedTurn;
            break;
        case cell_code::kLineDamageItem:
            show(NumberedPicture(kItemPictures, record.blocktype_inner), true);
            asItem();
            break;
        case cell_code::kBomb: show(NumberedPicture(kBombPictures, record.blocktype_inner), true); break;
        case cell_code::kTurn: show("tool_brick_turn_3", false); break;
        case cell_code::kTurnClose: show("tool_brick_turn_1", false); break;
        case cell_code::kTurnFixed: show("tool_brick_turn_4", false); break;
        case cell_code::kTurnFixedClose: show("tool_brick_turn_2", false); break;
        case cell_code::kFixedPlain: show("brick_lock_6", true); break;
        case cell_code::kFixedTriangle:
            show("brick_lock_6_1", true);
            cell.turn = recordedTurn;
            break;
        // Blocks that cannot be destroyed carry no hit points to show.
        case cell_code::kSolidPlain:
            show("brick_lock_0", false);
            cell.labelShown = false;
            break;
        case cell_code::kSolidTriangle:
            show("brick_lock_0_1", false);
            cell.labelShown = false;
            cell.turn = recordedTurn;
            break;
        case cell_code::kPlusItem:
            show("item_plus1", true);
            asItem();
            break;
        case cell_code::kBonus: show("brick_2", false); break;
        default:  // empty, or a code no tool writes
            Empty(cell);
            return false;
    }
    return true;
}

}  // namespace

int ReSetCurrentScreen(EditorBoard& board, int lineCount, std::vector<ChangeBlockData>& records, int nohavetype) {
    records.clear();
    WalkTopDown(board, lineCount, [&](int line, int column, EditorCell& cell) {
        records.push_back(Record(cell, line, column, nohavetype));
    });
    // The clearing must wait until the walk has recorded every cell, as the records are then the
    // only source for the redraw.
    board.ClearMap();
    int blank = 0;
    for (const ChangeBlockData& record : records) {
        EditorCell& cell = board.Cell(record.ypos, record.xpos);
        // Label text and colour go in before DrawBack, which never sets the text and may still
        // turn the colour white.
        cell.label = record.blockhp;
        cell.labelGreen = record.blockhpGreen;
        if (!DrawBack(cell, record, board.Geometry())) ++blank;
    }
    return blank;
}
