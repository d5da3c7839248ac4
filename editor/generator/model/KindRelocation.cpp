/*
 * Deals the kinds of a stage's cells anew in one walk and swaps existing cells of one kind to the
 * places where the draw picks it. ChangeBlock lists the places of that kind in walk order, then
 * takes for each cell either the answer of FixedOutcome or a draw by CreateBlock2. Each outcome is
 * taken from the row's remaining counts and added to the counters, and both feed the next draw, so
 * the order of the walk matters.
 */
#include "editor/generator/model/KindRelocation.h"

#include <deque>
#include <optional>
#include <vector>

#include "editor/board/SwapCells.h"
#include "editor/generator/model/ModelStage.h"
#include "editor/generator/model/WeightedKindDraw.h"
#include "platform/log/Log.h"

namespace {

constexpr std::string_view kTool = "The relocation";

// The weight bonus of the draw for each kind the draw can yield.
std::optional<int> ResetPercentOf(int kind) {
    switch (kind) {
        case cell_code::kTriangle: return 75;
        case cell_code::kLineDamageItem: return 20;
        case cell_code::kBomb: return 10;
        default: return std::nullopt;
    }
}

// The outcome a cell counts as without a draw, or nullopt when it is drawn.
std::optional<int> FixedOutcome(int kind, int code) {
    if (kind == cell_code::kLineDamageItem) {
        // Items move over empty cells and items only; a plus item's cell counts as empty.
        if (code == cell_code::kEmpty || code == cell_code::kLineDamageItem) return std::nullopt;
        if (code == cell_code::kPlusItem) return cell_code::kEmpty;
        return code;
    }
    // For triangles and bombs, fixed blocks and bonus cells stand for themselves and keep their
    // places; plain bricks, items and the like are drawn again and may be swapped away.
    if (code == cell_code::kEmpty || code == cell_code::kPlusItem) return cell_code::kEmpty;
    if (code == cell_code::kFixedPlain || code == cell_code::kFixedTriangle || code == cell_code::kBonus) return code;
    return std::nullopt;
}

}  // namespace

void ChangeBlock(EditorSession& session, int kind) {
    // Checked before the stage is resolved, so a kind that cannot be relocated leaves even the
    // board's family as it was.
    const std::optional<int> resetper = ResetPercentOf(kind);
    if (!resetper) {
        logging::Info("Editor.Model > cell code {0}: nothing to relocate", kind);
        session.Report("Nothing to relocate: the draw never places this kind");
        return;
    }
    EditorRandom* random = model_stage::RandomOf(session, kTool);
    if (!random) return;
    auto stage = model_stage::StageWithRow(session, kTool);
    if (!stage) return;
    const MapXML_Schema& row = *stage->row;
    EditorBoard& board = session.board;

    RemainingCounts counts = RemainingCounts::Of(row);
    int cellsLeft = row.Total;
    // The stage's height relative to 17 lines: 34 lines give 2.0. The cast keeps the fraction that
    // whole-number division would drop.
    const float linemag = static_cast<float>(row.LineCount) / 17.0f;
    cblockdata counters;

    // The highest line number comes first, each line from left to right. The records below are
    // gathered in the same order, so their front is the first cell of the kind still listed.
    std::vector<CellPlace> walk;
    for (int line = row.LineCount; line >= 1; --line) {
        for (int column = 1; column <= board.Columns(); ++column) walk.push_back({line, column});
    }
    std::deque<CellPlace> records;
    for (const CellPlace& place : walk) {
        if (board.Cell(place.line, place.column).code == kind) records.push_back(place);
    }

    int moved = 0;
    // Once the row's cells are used up the rest of the board stays as it is.
    for (const CellPlace& place : walk) {
        if (cellsLeft <= 0) break;
        KindDrawPlace drawPlace;
        drawPlace.current_ypos = place.line - 1;
        drawPlace.current_xpos = place.column - 1;
        drawPlace.resetper = *resetper;
        drawPlace.linemag = linemag;
        // The code is read at the moment of the visit, not up front, because an earlier swap may
        // have put a different cell here.
        const std::optional<int> fixed = FixedOutcome(kind, board.Cell(place.line, place.column).code);
        const int outcome = fixed ? *fixed : CreateBlock2(*random, counts, drawPlace, counters);
        // FixedOutcome never returns the relocated kind, so a swap needs a draw. When the list is
        // empty the cell stays as it is, but the outcome still counts below.
        if (outcome == kind && !records.empty()) {
            // A cell drawn where it already stands is swapped with itself and not counted as
            // moved.
            if (records.front() != place) ++moved;
            SwapCells(board, place, records.front());
            records.pop_front();
        }
        // The cell uses up part of the row's Total when Take returns true; otherwise both
        // cellsLeft and the counters stay, and the walk goes on.
        if (counts.Take(outcome, 1)) {
            --cellsLeft;
            counters.Count(outcome);
        }
    }
    logging::Info("Editor.Model > stage {0}: {1} cells of code {2} moved", row.Stage, moved, kind);
    session.Report("Moved " + std::to_string(moved) + " cells on stage " + std::to_string(row.Stage));
}
