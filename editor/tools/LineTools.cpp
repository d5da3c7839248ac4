#include "editor/tools/LineTools.h"

#include "editor/board/PictureTable.h"

void DeleteLine(EditorBoard& board, int line) {
    for (int column = 1; column <= board.Columns(); ++column) {
        if (board.Cell(line, column).pictureShown) board.ClearCell(line, column);
    }
}

void MoveLine(EditorBoard& board, int targetLine, int sourceLine) {
    if (targetLine == sourceLine) return;
    for (int column = 1; column <= board.Columns(); ++column) {
        const EditorCell& source = board.Cell(sourceLine, column);
        // Pictures outside the table stand for no kind and would be saved as empty cells.
        if (!source.pictureShown ||
            picture_table::KindOf(source.picture, source.turn).kind == BrickType::None) {
            continue;
        }
        board.Cell(targetLine, column) = source;
    }
}
