/*
 * Takes the plus items off a stage's lines and, for ChangePlusItem, scatters new ones over the
 * empty cells. Both tools settle the number of lines first, then share RemovePlusItems, and both
 * reset the board's plus count, which the scattering raises by one for each line that got an item.
 */
#include "editor/generator/model/PlusItems.h"

#include "editor/generator/model/ModelCellLook.h"
#include "editor/generator/model/ModelStage.h"
#include "platform/log/Log.h"

namespace {

constexpr std::string_view kTool = "Plus items";
constexpr int kLastGeneratedStage = 100;  // the sample table starts above it

void RemovePlusItems(EditorBoard& board, int lines) {
    for (int line = lines; line >= 1; --line) {
        for (int column = 1; column <= board.Columns(); ++column) {
            EditorCell& cell = board.Cell(line, column);
            if (cell.code == cell_code::kPlusItem) model_look::Empty(cell);
        }
    }
}

// Whether the line got its plus item.
bool ScatterOnLine(EditorRandom& random, EditorBoard& board, int line) {
    // The line's own draw comes before any cell is looked at; a result above 9000 leaves the whole
    // line without an item.
    if (random.R(0, 10000) > 9000) return false;
    const bool even = line % 2 == 0;
    // The comparison below includes the threshold, so 7499 lets the 7500 values from 0 to 7499
    // win.
    const int threshold = even ? 7499 : 5999;
    const int width = board.Columns();
    for (int step = 0; step < width; ++step) {
        // With 9 columns an even line starts at column 9 and an odd one at column 1, each moving
        // towards the other side.
        EditorCell& cell = board.Cell(line, even ? width - step : 1 + step);
        if (cell.code != cell_code::kEmpty) continue;
        if (random.R(0, 10000) <= threshold) {
            model_look::MakePlusItem(cell, board.Geometry());
            return true;
        }
    }
    // Reached when the line has no empty cell or each of them lost its draw.
    return false;
}

}  // namespace

void ChangePlusItem(EditorSession& session) {
    // Looks at the number alone, so a stage that is too low is refused before the board is
    // touched. Input without a number passes on to StageWithRow, which ends the call.
    const std::optional<int> typed = model_stage::TypedNumber(session);
    if (typed && *typed <= kLastGeneratedStage) {
        session.Report("Plus items are scattered on stages above " + std::to_string(kLastGeneratedStage) + " only",
                       true);
        return;
    }
    EditorRandom* random = model_stage::RandomOf(session, kTool);
    if (!random) return;
    auto stage = model_stage::StageWithRow(session, kTool);
    if (!stage) return;
    const int lines = stage->row->LineCount;
    EditorBoard& board = session.board;

    // Has to come before the scattering: it turns old plus items into empty cells that can be
    // drawn again, and leaves no line with an old and a new one.
    RemovePlusItems(board, lines);
    board.currnetpluscnt_num = 0;
    for (int line = lines; line >= 1; --line) {
        if (ScatterOnLine(*random, board, line)) ++board.currnetpluscnt_num;
    }
    session.Report(std::to_string(board.currnetpluscnt_num) + " plus items on stage " + std::to_string(stage->stage));
}

void ChangePlusItem_Clear(EditorSession& session) {
    auto stage = TypedGeneratorStage(session);
    if (!stage) return;
    int lines = session.board.LineCount();
    // Up to stage 100 no row is needed and the whole board is cleared; above that the row sets the
    // number of lines, and without a usable one nothing is removed.
    if (stage->stage > kLastGeneratedStage) {
        const MapXML_Schema* row = model_stage::UsableRow(session, *stage, kTool);
        if (!row) return;
        lines = row->LineCount;
    }
    RemovePlusItems(session.board, lines);
    session.board.currnetpluscnt_num = 0;
    session.board.alllinecnt = lines;
    session.Report("Plus items removed from " + std::to_string(lines) + " lines");
}
