/*
 * Translates between what a cell shows and the brick record it stands for, in both directions.
 * Reading goes from the picture and turn to a kind, then takes hit points from the label where
 * that kind has them; drawing looks the kind up and overwrites the cell's picture, label, size and
 * code. The two directions use separate tables, so a picture or kind changed in one must be
 * changed in the other, or a stage will alter when it is drawn and read again. Drawing leaves
 * cells with empty records alone and therefore counts on a cleared board.
 */
#include "editor/board/PictureTable.h"

#include <array>
#include <charconv>
#include <set>
#include <string>

#include "platform/log/Log.h"

namespace {

// One row of the reading direction. Rows with hpFromLabel false give 0 hit points whatever the
// label says; temphp2 is 2 on the doubled pictures and is what brings the same picture back when
// the record is drawn.
struct NamedKind {
    std::string_view picture;
    BrickType kind;
    bool hpFromLabel;
    int temphp2;
};

// Pictures of one kind each, whatever the turn.
constexpr std::array kSinglePictures = {
    NamedKind{"brick_1", BrickType::Normal, true, 0},
    NamedKind{"Bluishgreen_A01", BrickType::Normal, true, 0},
    NamedKind{"brick_8", BrickType::Normal, true, 2},
    NamedKind{"brick_lock_6", BrickType::NMNormal, true, 0},
    NamedKind{"brick_lock_0", BrickType::NMNormal_ND, false, 0},
    NamedKind{"brick_item_A_3", BrickType::HorizontalBomb, true, 0},
    NamedKind{"brick_item_A_2", BrickType::VerticalBomb, true, 0},
    NamedKind{"brick_item_A_4", BrickType::SurroundBomb, true, 0},
    NamedKind{"brick_item_A_5", BrickType::HoriVerticalBomb, true, 0},
    NamedKind{"tool_brick_turn_3", BrickType::TurnChange, true, 0},
    NamedKind{"tool_brick_turn_4", BrickType::TurnChange_NM, true, 0},
    NamedKind{"tool_brick_turn_1", BrickType::TurnChange_Close, true, 0},
    NamedKind{"tool_brick_turn_2", BrickType::TurnChange_NM_Close, true, 0},
    NamedKind{"brick_2", BrickType::NormalBonus, true, 0},
    NamedKind{"item_plus1", BrickType::ItemPlus1, false, 0},
    NamedKind{"brick_item_B_3", BrickType::HorizontalDamage, false, 0},
    NamedKind{"brick_item_B_2", BrickType::VerticalDamage, false, 0},
    NamedKind{"brick_item_B_5", BrickType::HoriVerticalDamage, false, 0},
    NamedKind{"brick_item_B_4", BrickType::Spread, false, 0},
};

// Triangle pictures: the kind follows the turn, counted from the family's RB kind.
constexpr std::array kTrianglePictures = {
    NamedKind{"brick_5_1", BrickType::Triangle_RB, true, 0},
    NamedKind{"brick_8_1", BrickType::Triangle_RB, true, 2},
    NamedKind{"brick_lock_6_1", BrickType::NMTriangle_RB, true, 0},
    NamedKind{"brick_lock_0_1", BrickType::NMTriangle_RB_ND, false, 0},
};

// RB, LB, LT, RT in enumeration order.
constexpr std::array<int, 4> kTriangleTurns = {90, 0, 270, 180};

// The whole text must be a number: "12" gives 12, while "12a", an empty label or a value too large
// for int gives 0.
int LabelNumber(const std::string& text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// Turn-change bricks are left out here because DrawRecords counts them on their own.
bool IsCountedBrick(BrickType kind) {
    return IsBrickKind(kind) && !IsTurnChange(kind);
}

}  // namespace

namespace picture_table {

// The position of the turn in kTriangleTurns is the distance from the RB kind: turn 270 is at
// index 2, so the result is RB + 2, the LT kind. This needs the four kinds of a family to be
// consecutive in the enumeration, in the order of that array.
std::optional<BrickType> TriangleAtTurn(BrickType rbKind, int turn) {
    for (std::size_t index = 0; index < kTriangleTurns.size(); ++index) {
        if (kTriangleTurns[index] == turn) return static_cast<BrickType>(ToInt(rbKind) + static_cast<int>(index));
    }
    return std::nullopt;
}

// The index is not checked, so `kind` must be one of the four kinds starting at `rbKind`; LookOf
// tests the range before it calls. RB + 3 gives 180.
int TurnOfTriangle(BrickType kind, BrickType rbKind) {
    return kTriangleTurns[static_cast<std::size_t>(ToInt(kind) - ToInt(rbKind))];
}

// Single pictures are matched first and ignore the turn. A triangle picture at a turn such as 45
// has no kind and reads as None, just like an unknown picture.
PictureKind KindOf(std::string_view picture, int turn) {
    for (const NamedKind& named : kSinglePictures) {
        if (named.picture == picture) return {named.kind, named.hpFromLabel, named.temphp2};
    }
    for (const NamedKind& named : kTrianglePictures) {
        if (named.picture != picture) continue;
        auto kind = TriangleAtTurn(named.kind, turn);
        if (!kind) return {};
        return {*kind, named.hpFromLabel, named.temphp2};
    }
    return {};
}

// Several pictures may read as one kind, but a kind has one look for each value of `doubled`:
// "Bluishgreen_A01" reads as Normal and is drawn again as "brick_1". `doubled` matters only to
// Normal and the first triangle family; the other kinds ignore it.
std::optional<KindLook> LookOf(BrickType kind, bool doubled) {
    using BT = BrickType;
    const int value = ToInt(kind);
    if (kind == BT::Normal) return KindLook{doubled ? "brick_8" : "brick_1", 0, true, doubled, false, cell_code::kPlain};
    if (value >= ToInt(BT::Triangle_RB) && value <= ToInt(BT::Triangle_RT)) {
        return KindLook{doubled ? "brick_8_1" : "brick_5_1", TurnOfTriangle(kind, BT::Triangle_RB), true, doubled,
                        false, cell_code::kTriangle};
    }
    switch (kind) {
        // The four bombs share one cell code, so only the picture tells them apart; the
        // line-damage items below do the same.
        case BT::HorizontalBomb: return KindLook{"brick_item_A_3", 0, true, false, false, cell_code::kBomb};
        case BT::VerticalBomb: return KindLook{"brick_item_A_2", 0, true, false, false, cell_code::kBomb};
        case BT::SurroundBomb: return KindLook{"brick_item_A_4", 0, true, false, false, cell_code::kBomb};
        case BT::HoriVerticalBomb: return KindLook{"brick_item_A_5", 0, true, false, false, cell_code::kBomb};
        case BT::TurnChange: return KindLook{"tool_brick_turn_3", 0, true, false, false, cell_code::kTurn};
        case BT::NMNormal: return KindLook{"brick_lock_6", 0, true, false, false, cell_code::kFixedPlain};
        case BT::NMNormal_ND: return KindLook{"brick_lock_0", 0, false, false, false, cell_code::kSolidPlain};
        case BT::TurnChange_NM: return KindLook{"tool_brick_turn_4", 0, true, false, false, cell_code::kTurnFixed};
        case BT::TurnChange_Close: return KindLook{"tool_brick_turn_1", 0, true, false, false, cell_code::kTurnClose};
        case BT::TurnChange_NM_Close:
            return KindLook{"tool_brick_turn_2", 0, true, false, false, cell_code::kTurnFixedClose};
        // Same picture as an undoubled Normal brick: the green label is the only visible
        // difference, and RecordOf relies on it to read this kind back.
        case BT::NormalHp2: return KindLook{"brick_1", 0, true, true, false, cell_code::kPlainDoubled};
        case BT::NormalBonus: return KindLook{"brick_2", 0, true, false, false, cell_code::kBonus};
        case BT::ItemPlus1: return KindLook{"item_plus1", 0, false, false, true, cell_code::kPlusItem};
        case BT::HorizontalDamage: return KindLook{"brick_item_B_3", 0, false, false, true, cell_code::kLineDamageItem};
        case BT::VerticalDamage: return KindLook{"brick_item_B_2", 0, false, false, true, cell_code::kLineDamageItem};
        case BT::HoriVerticalDamage:
            return KindLook{"brick_item_B_5", 0, false, false, true, cell_code::kLineDamageItem};
        case BT::Spread: return KindLook{"brick_item_B_4", 0, false, false, true, cell_code::kLineDamageItem};
        default: break;
    }
    if (value >= ToInt(BT::NMTriangle_RB) && value <= ToInt(BT::NMTriangle_RT)) {
        return KindLook{"brick_lock_6_1", TurnOfTriangle(kind, BT::NMTriangle_RB), true, false, false,
                        cell_code::kFixedTriangle};
    }
    // Solid triangles show no label, and their picture reads back with 0 hit points.
    if (value >= ToInt(BT::NMTriangle_RB_ND) && value <= ToInt(BT::NMTriangle_RT_ND)) {
        return KindLook{"brick_lock_0_1", TurnOfTriangle(kind, BT::NMTriangle_RB_ND), false, false, false,
                        cell_code::kSolidTriangle};
    }
    return std::nullopt;
}

}  // namespace picture_table

// Reads the look alone and never the cell code, so a cell whose code disagrees with its picture is
// recorded by its picture.
StateIn_Map RecordOf(const EditorCell& cell, int line, int column) {
    PictureKind read = picture_table::KindOf(cell.picture, cell.turn);
    StateIn_Map record(read.kind, read.hpFromLabel ? LabelNumber(cell.label) : 0, static_cast<float>(column - 1),
                       static_cast<float>(line - 1), read.temphp2);
    // A plain brick drawn with a green label is the brick that counts twice: it keeps its kind.
    if (record.bricktype == BrickType::Normal && record.temphp2 == 0 && cell.picture == "brick_1" && cell.labelGreen) {
        record.bricktype = BrickType::NormalHp2;
    }
    // A cleared cell still holds its old picture and label. Without this step a hidden "brick_1"
    // labelled "25" would come back as a Normal brick with 25 hit points.
    if (!cell.pictureShown) {
        record.bricktype = BrickType::None;
        record.hp = 0;
    }
    return record;
}

BoardSnapshot SnapshotOf(const EditorBoard& board) {
    BoardSnapshot snapshot;
    for (int line = 1; line <= board.LineCount(); ++line) {
        // The entry is made for every line, even one with only empty cells, so a 60-line board of
        // 9 columns gives 60 lines and 540 records.
        std::vector<StateIn_Map>& records = snapshot[line];
        for (int column = 1; column <= board.Columns(); ++column) {
            records.push_back(RecordOf(board.Cell(line, column), line, column));
        }
    }
    return snapshot;
}

void DrawRecord(EditorCell& cell, const StateIn_Map& record, const BoardGeometry& geometry) {
    // The cell keeps what it showed before, which is why the board must be cleared before a
    // drawing.
    if (record.bricktype == BrickType::None) return;
    // Everything is first set to a plain brick, so nothing of the cell's former look survives and
    // an unknown kind still has something to show.
    cell.picture = "brick_1";
    cell.turn = 0;
    cell.width = geometry.cellSize;
    cell.height = geometry.cellSize;
    cell.pictureShown = true;
    // The text is written even for kinds whose label is hidden below; reading ignores it for
    // those.
    cell.label = std::to_string(record.hp);
    cell.labelShown = true;
    cell.labelGreen = false;
    cell.code = cell_code::kEmpty;

    auto look = picture_table::LookOf(record.bricktype, record.temphp2 == 2);
    if (!look) return;  // a kind the table does not know stays a plain picture with code 1
    cell.picture = std::string(look->picture);
    cell.turn = look->turn;
    cell.labelShown = look->labelShown;
    cell.labelGreen = look->labelGreen;
    cell.code = look->code;
    if (look->item) {
        cell.width = geometry.itemSize;
        cell.height = geometry.itemSize;
    }
}

// Draws on the grid of `family`, whichever family the board has in use, so a caller that wants to
// see or snapshot the result must set that family too. The plus-item count covers these records
// only, not items left on the board from before.
DrawingReport DrawRecords(EditorBoard& board, const BoardSnapshot& records, BoardFamily family) {
    const BoardGeometry& geometry = GeometryOf(family);
    DrawingReport report;
    board.currnetpluscnt_num = 0;
    std::set<int> lines;
    int bricks = 0;
    int turnBricks = 0;
    std::array<int, 4> trianglesByTurn{};  // 0, 90, 180, 270
    for (const auto& [line, lineRecords] : records) {
        for (const StateIn_Map& record : lineRecords) {
            // The place comes from the record itself, not from the map's key. A record for column
            // 10 is skipped on the 9-column board and counted as outside.
            if (!board.Contains(family, record.Line(), record.Column())) {
                ++report.outsideBoard;
                continue;
            }
            EditorCell& cell = board.Cell(family, record.Line(), record.Column());
            // Counted before the test for None, so a line of empty records still adds to
            // alllinecnt; the set keeps a line from counting once per record.
            lines.insert(record.Line());
            DrawRecord(cell, record, geometry);
            ++report.recordsDrawn;
            if (record.bricktype == BrickType::None) continue;
            // Whether a kind is known does not depend on the doubling, so false serves for both.
            if (!picture_table::LookOf(record.bricktype, false)) {
                report.unknownKinds.push_back({record.Line(), record.Column()});
            }
            if (record.bricktype == BrickType::ItemPlus1) ++board.currnetpluscnt_num;
            if (IsCountedBrick(record.bricktype)) ++bricks;
            if (IsTurnChange(record.bricktype)) ++turnBricks;
            if (cell.code == cell_code::kTriangle || cell.code == cell_code::kFixedTriangle ||
                cell.code == cell_code::kSolidTriangle) {
                // Turns 0, 90, 180 and 270 become indexes 0 to 3.
                ++trianglesByTurn[static_cast<std::size_t>(cell.turn / 90 % 4)];
            }
        }
    }
    board.alllinecnt = static_cast<int>(lines.size());
    // With 9 columns, 8 lines and 20 counted bricks the log says total 72, blockcount 20 and
    // blackcount 52; the last takes in empty cells and turn-change bricks alike.
    const int total = geometry.columns * board.alllinecnt;
    std::string counts = "total = " + std::to_string(total) + " / blockcount = " + std::to_string(bricks) +
                         " / blackcount = " + std::to_string(total - bricks);
    if (family == BoardFamily::Eleven) counts += " / onoffcount = " + std::to_string(turnBricks);
    logging::Info("Editor.Board > {0}", counts);
    logging::Info("Editor.Board > triangles {0} / {1} / {2} / {3}", trianglesByTurn[0], trianglesByTurn[1],
                  trianglesByTurn[2], trianglesByTurn[3]);
    for (const CellPlace& place : report.unknownKinds) {
        logging::Warning("Editor.Board > line {0}, column {1} holds a kind the editor does not know; it is drawn and "
                         "saved as a plain brick",
                         place.line, place.column);
    }
    if (report.outsideBoard > 0) {
        logging::Warning("Editor.Board > {0} records lie outside the board and were not drawn", report.outsideBoard);
    }
    return report;
}
