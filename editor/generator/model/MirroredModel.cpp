/*
 * Builds a symmetric stage on a cleared board, starting at the middle column and working outwards,
 * each column from the highest line number down to 1. For each step the cell and its partner are
 * dressed as candidates, CreateBlock2 draws one kind from what is left of the row, and DressKind
 * gives it to both. The counts and counters are updated after every draw because the next one
 * depends on them. SetBlockHP comes last, when all kinds are in place.
 */
#include "editor/generator/model/MirroredModel.h"

#include "editor/generator/LineHpCurve.h"
#include "editor/generator/model/ModelCellLook.h"
#include "editor/generator/model/ModelStage.h"
#include "editor/generator/model/WeightedKindDraw.h"
#include "platform/log/Log.h"

namespace {

constexpr std::string_view kTool = "The model";

// Gives a dressed cell, and its partner when it has one, the drawn kind.
void DressKind(EditorRandom& random, int kind, const BoardGeometry& geometry, EditorCell& cell,
               EditorCell* partner) {
    // Turn and picture are drawn once, ahead of the loop over the two cells. Drawing them per cell
    // would give the partners different items or unrelated turns and break the symmetry.
    int turn = 0;
    std::string_view picture;
    switch (kind) {
        case cell_code::kTriangle:
            picture = "brick_5_1";
            turn = model_look::DrawTriangleTurn(random);
            break;
        case cell_code::kFixedTriangle:
            picture = "brick_lock_6_1";
            turn = model_look::DrawTriangleTurn(random);
            break;
        case cell_code::kLineDamageItem: picture = model_look::ItemPicture(GetItem(random)); break;
        case cell_code::kBomb: picture = model_look::BombPicture(GetItemBlock(random)); break;
        case cell_code::kFixedPlain: picture = "brick_lock_6"; break;
        case cell_code::kBonus: picture = "brick_2"; break;
        default: break;
    }
    for (EditorCell* target : {&cell, partner}) {
        if (!target) continue;
        target->code = kind;
        // An empty cell needs no picture, turn or size, so the rest of the loop is skipped and the
        // partner is handled next.
        if (kind == cell_code::kEmpty) {
            model_look::Empty(*target);
            continue;
        }
        // Kinds without a case of their own keep the plain brick picture that DressCandidate gave
        // the cell.
        if (!picture.empty()) target->picture = std::string(picture);
        // The partner of a triangle gets the mirrored turn: 270 drawn for the left cell becomes 0
        // on the right. For kinds without a facing both turns are 0.
        target->turn = target == partner && model_look::HasFacing(kind) ? model_look::MirrorTurn(turn) : turn;
        if (kind == cell_code::kLineDamageItem) {
            target->labelShown = false;
            target->width = geometry.itemSize;
            target->height = geometry.itemSize;
        }
        if (kind == cell_code::kBonus) target->label = "2";
    }
}

}  // namespace

void createfile_xml_model(EditorSession& session) {
    EditorRandom* random = model_stage::RandomOf(session, kTool);
    if (!random) return;
    // The board is cleared first: a stage without a row is left empty.
    auto stage = TypedGeneratorStage(session);
    EditorBoard& board = session.board;
    // The random source is checked before this point, so a session without one keeps its board.
    board.ClearMap();
    if (!stage) return;
    const MapXML_Schema* usableRow = model_stage::UsableRow(session, *stage, kTool);
    if (!usableRow) return;
    const MapXML_Schema& row = *usableRow;

    board.alllinecnt = row.LineCount;
    board.currnetpluscnt_num = 0;
    RemainingCounts counts = RemainingCounts::Of(row);
    int cellsLeft = row.Total;
    const float linemag = static_cast<float>(row.LineCount) / 17.0f;
    cblockdata counters;
    const BoardGeometry& geometry = board.Geometry();
    const int width = geometry.columns;
    // With 11 columns the axis is 6, column 5 is paired with 7 and column 1 with 11. The axis
    // column has no partner.
    const int axis = (width + 1) / 2;

    int cellsPlaced = 0;
    // The axis column first, then outwards; a pair takes two cells of its kind, so the walk stops
    // once the row's cells are used up, a pair drawn on the last one included.
    for (int column = axis; column >= 1 && cellsLeft > 0; --column) {
        for (int line = row.LineCount; line >= 1 && cellsLeft > 0; --line) {
            EditorCell& cell = board.Cell(line, column);
            EditorCell* partner = column < axis ? &board.Cell(line, width + 1 - column) : nullptr;
            model_look::DressCandidate(cell, geometry);
            if (partner) model_look::DressCandidate(*partner, geometry);

            KindDrawPlace place;
            // The draw counts lines and columns from 0, the board from 1, hence the subtraction
            // here and for the axis.
            place.current_ypos = line - 1;
            place.current_xpos = column - 1;
            place.linemag = linemag;
            place.mirrormodel = true;
            place.axis_xpos = axis - 1;
            const int kind = CreateBlock2(*random, counts, place, counters);
            DressKind(*random, kind, geometry, cell, partner);

            const int cells = partner ? 2 : 1;
            // Both cells of a pair are taken from the kind's count in one call. cellsLeft drops
            // whatever Take returns, and a pair drawn with one cell left brings it to -1, which is
            // why the loops test for above 0 and not for unequal to 0.
            counts.Take(kind, cells);
            cellsLeft -= cells;
            cellsPlaced += cells;
            // Counted once per draw, not once per cell, so a pair adds one to the counters but two
            // to cellsPlaced.
            counters.Count(kind);
        }
    }
    // Must follow the walk, because the reach doubling depends on which cells ended up as items
    // and bombs.
    SetBlockHP(session, row, true);
    logging::Info("Editor.Model > stage {0}: {1} cells over {2} columns", row.Stage, cellsPlaced, width);
    session.Report("Model of stage " + std::to_string(row.Stage) + ": " + std::to_string(cellsPlaced) + " cells");
}
