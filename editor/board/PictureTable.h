#pragma once
// The picture table: how a cell shows each brick kind (picture, turn, label, cell code) and how the
// look of a cell is read back as a kind. Snapshot and drawing are its two directions.

#include <optional>
#include <string_view>

#include "editor/board/EditorBoard.h"
#include "editor/board/StateIn_Map.h"

struct KindLook {
    std::string_view picture;
    int turn = 0;
    bool labelShown = true;
    bool labelGreen = false;
    bool item = false;  // drawn at the item size
    int code = cell_code::kEmpty;
};

struct PictureKind {
    BrickType kind = BrickType::None;
    bool hpFromLabel = false;  // false: hit points 0
    int temphp2 = 0;
};

namespace picture_table {

// The look of `kind`; `doubled` (temphp2 == 2) picks the doubled picture of plain bricks and
// triangles. nullopt for a kind the table does not hold.
std::optional<KindLook> LookOf(BrickType kind, bool doubled);
// The kind a picture at a turn stands for; `None` for pictures outside the table.
PictureKind KindOf(std::string_view picture, int turn);

// The triangle kind of a turn (0 LB, 90 RB, 180 RT, 270 LT) within a family of four kinds whose
// first member is the RB kind; nullopt for any other turn.
std::optional<BrickType> TriangleAtTurn(BrickType rbKind, int turn);
// The turn of a triangle kind (RB 90, LB 0, LT 270, RT 180) counted from the family's RB kind.
int TurnOfTriangle(BrickType kind, BrickType rbKind);

}  // namespace picture_table

// savecurrentblock: every cell of the family in use, line 1 up, each line in column order.
// A hidden picture is an empty cell whatever it shows; a plain picture with a green label is
// NormalHp2.
BoardSnapshot SnapshotOf(const EditorBoard& board);
// One cell's record (x = column - 1, y = line - 1).
StateIn_Map RecordOf(const EditorCell& cell, int line, int column);

struct DrawingReport {
    int recordsDrawn = 0;
    int outsideBoard = 0;        // records with no cell in the family drawn; skipped
    std::vector<CellPlace> unknownKinds;  // drawn as plain bricks with code 1
};

// CreateNewMap_New_9 / _11: draws the records onto the grid of `family` at its cell size (callers
// clear the board first), then sets the plus-item and line counters and logs the counts.
DrawingReport DrawRecords(EditorBoard& board, const BoardSnapshot& records, BoardFamily family);
// One record onto one cell (no counters).
void DrawRecord(EditorCell& cell, const StateIn_Map& record, const BoardGeometry& geometry);
