/*
 * Deals bonus bricks over a stage's empty cells, removes them again, or gives weak plain bricks
 * the bonus picture. The deal first redraws the board without its old bonus bricks, then picks
 * cells in walk order, and last goes through the lines from 1 upward to set hit points. Placing
 * must come before the hit points, since the second step finds its cells by the bonus code.
 */
#include <algorithm>
#include <cstdint>
#include <vector>

#include "editor/generator/BoardRedraw.h"
#include "editor/generator/GeneratorCells.h"
#include "editor/generator/GeneratorPasses.h"
#include "editor/generator/GeneratorStage.h"
#include "editor/generator/LineHpCurve.h"
#include "editor/generator/WholeNumber.h"
#include "platform/log/Log.h"

namespace {

using namespace generator_cells;

void DealBonusBricks(EditorBoard& board, EditorRandom& random, const MapXML_Schema& row) {
    std::vector<ChangeBlockData> records;
    const int blank = ReSetCurrentScreen(board, row.LineCount, records, cell_code::kBonus);
    const std::int64_t count = row.DefaultHpBonus;
    // n is the number of cells still to decide, c how many of them stay empty and left the bricks
    // still to place, so n = c + left holds throughout. If there are fewer cells than bricks, c
    // starts negative and each visited cell gets a brick.
    std::int64_t n = std::min<std::int64_t>(std::int64_t{row.Total} - count, blank);
    std::int64_t c = n - count;
    std::int64_t left = count;
    WalkTopDown(board, row.LineCount, [&](int, int, EditorCell& cell) {
        if (n <= 0 || cell.code != cell_code::kEmpty) return;
        DressCandidate(cell, board.Geometry().cellSize, "2");
        if (left <= 0) {
            Empty(cell);
            return;
        }
        // The upper bound is capped so that the cast to int cannot overflow.
        const std::int64_t r = random.R(0, static_cast<int>(std::min<std::int64_t>(n * 100, INT32_MAX)));
        // With n = 10 and 3 bricks to place, c is 7: a draw of 700 or more out of 1000 places a
        // brick, a lower one leaves the cell empty.
        if (r >= c * 100) {
            cell.code = cell_code::kBonus;
            cell.picture = "brick_2";
            --left;
        } else {
            Empty(cell);
            --c;
        }
        --n;
    });
    logging::Info("Editor.Generator > stage {0}: placed {1} of {2} bonus bricks", row.Stage, count - left, count);

    int hp = row.StartHpBonus;
    for (int line = 1; line <= row.LineCount; ++line) {
        const int u = random.R(0, 10000);
        if (line >= 2) hp = DriftBonusHp(hp, u, row.StartHpBonus);
        for (int column = 1; column <= board.Columns(); ++column) {
            EditorCell& cell = board.Cell(line, column);
            if (cell.code != cell_code::kBonus) continue;
            cell.picture = "brick_2";
            cell.label = std::to_string(hp);
        }
    }
}

}  // namespace

void createfile_xml_bonusblock(EditorSession& session) {
    EditorRandom* random = GeneratorRandom(session);
    if (!random) return;
    auto stage = TypedGeneratorStage(session);
    if (!stage) return;
    const MapXML_Schema* row = GeneratorRow(session, *stage);
    if (!row) return;
    session.board.alllinecnt = row->LineCount;
    session.board.currnetpluscnt_num = 0;
    DealBonusBricks(session.board, *random, *row);
    session.Report("Stage " + std::to_string(stage->stage) + ": bonus bricks dealt");
}

void createfile_xml_bonusblock_clear(EditorSession& session) {
    auto stage = TypedGeneratorStage(session);
    if (!stage) return;
    int lines = session.board.LineCount();
    // Up to stage 100 the board's own line count is used and no row is needed; from 101 on the row
    // must exist.
    if (stage->stage > 100) {
        const MapXML_Schema* row = GeneratorRow(session, *stage);
        if (!row) return;
        lines = row->LineCount;
    }
    int removed = 0;
    WalkTopDown(session.board, lines, [&](int, int, EditorCell& cell) {
        if (cell.code != cell_code::kBonus) return;
        Empty(cell);
        ++removed;
    });
    session.Report("Removed " + std::to_string(removed) + " bonus bricks");
}

void ChangeBonusBlock(EditorSession& session) {
    int changed = 0;
    WalkTopDown(session.board, session.board.LineCount(), [&](int, int, EditorCell& cell) {
        auto hp = ParseWholeNumber(cell.label);
        // Hit points from 1 to 20 qualify, both ends included; a label that is not a whole number
        // is passed over. The cell code stays as it was, and the clear pass goes by that code.
        if (!hp || *hp < 1 || *hp > 20 || cell.picture != "brick_1") return;
        cell.picture = "brick_2";
        ++changed;
    });
    session.Report(std::to_string(changed) + " plain bricks take the bonus look");
}
