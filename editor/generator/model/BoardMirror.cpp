/*
 * Mirrors a stage line by line by swapping each left cell with its partner on the right and then
 * turning both if they are triangles. ChangeReverse settles the stage and its number of lines
 * before it touches a cell.
 */
#include "editor/generator/model/BoardMirror.h"

#include <algorithm>

#include "editor/board/SwapCells.h"
#include "editor/generator/model/ModelCellLook.h"
#include "editor/generator/model/ModelStage.h"

namespace {

constexpr std::string_view kTool = "The mirror";
constexpr int kLinesWithoutRow = 30;

void TurnToMirror(EditorCell& cell) {
    if (model_look::HasFacing(cell.code)) cell.turn = model_look::MirrorTurn(cell.turn);
}

}  // namespace

void ChangeReverse(EditorSession& session) {
    auto stage = TypedGeneratorStage(session);
    if (!stage) return;
    EditorBoard& board = session.board;
    int lines = std::min(kLinesWithoutRow, board.LineCount());
    if (stage->row) {
        lines = stage->row->LineCount;
        if (lines < 1 || !model_stage::LinesFit(session, lines, kTool)) return;
    }
    // Read after the typed stage is resolved, since that can switch the board to another family
    // with another width.
    const int width = board.Columns();
    for (int line = lines; line >= 1; --line) {
        for (int column = 1; column <= width / 2; ++column) {
            const CellPlace left{line, column};
            const CellPlace right{line, width + 1 - column};
            SwapCells(board, left, right);
            TurnToMirror(board.Cell(left.line, left.column));
            TurnToMirror(board.Cell(right.line, right.column));
        }
        // The loop leaves out the middle column, so it is turned here, once. With 9 columns the
        // pairs run from 1 and 9 to 4 and 6, and column 5 is left; this relies on an odd width.
        TurnToMirror(board.Cell(line, (width + 1) / 2));
    }
    session.Report("Mirrored " + std::to_string(lines) + " lines of stage " + std::to_string(stage->stage));
}
