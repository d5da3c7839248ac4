#pragma once
// Boards and sessions for the model tools' tests: a session holding one sample-table row, and
// boards filled with every kind of cell, each cell labelled apart so that moves can be traced.

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "editor/EditorRandom.h"
#include "editor/EditorSession.h"
#include "editor/board/EditorBoard.h"

// Failures show a cell by what it holds.
inline void PrintTo(const EditorCell& cell, std::ostream* out) {
    *out << "{" << cell.picture << (cell.pictureShown ? "" : " hidden") << " turn " << cell.turn << " label "
         << cell.label << (cell.labelShown ? "" : " hidden") << (cell.labelGreen ? " green" : "") << " size "
         << cell.width << " code " << cell.code << "}";
}

namespace model_test {

inline EditorSession SessionWithRow(const MapXML_Schema& row, int boardLines = 20) {
    EditorSession session(boardLines);
    session.sampleTable.xml_sample.push_back(row);
    session.fileName = std::to_string(row.Stage);
    return session;
}

// A stage number above 100 whose board family is `family`.
inline int StageOf(BoardFamily family) { return family == BoardFamily::Nine ? 151 : 152; }

struct Look {
    const char* picture;
    int code;
    bool turns;
};

// Every kind a generated or hand-made stage holds.
inline const std::vector<Look>& Looks() {
    static const std::vector<Look> looks = {
        {"brick_1", 1, false},         {"brick_1", 2, false},        {"brick_8", 3, false},
        {"brick_5_1", 4, true},        {"brick_8_1", 4, true},       {"brick_item_B_2", 5, false},
        {"brick_item_A_4", 6, false},  {"tool_brick_turn_3", 7, false}, {"brick_lock_6", 15, false},
        {"brick_lock_6_1", 16, true},  {"brick_lock_0_1", 18, true}, {"item_plus1", 19, false},
        {"brick_2", 20, false},
    };
    return looks;
}

// Fills lines 1..lines of the family in use with kinds drawn from `seed`; empty cells are hidden.
inline void FillBoard(EditorBoard& board, int lines, std::uint64_t seed) {
    SeededEditorRandom random(seed);
    int label = 100;
    for (int line = 1; line <= lines; ++line) {
        for (int column = 1; column <= board.Columns(); ++column) {
            const Look& look = Looks()[static_cast<std::size_t>(random.R(0, static_cast<int>(Looks().size())))];
            EditorCell& cell = board.Cell(line, column);
            cell.picture = look.picture;
            cell.code = look.code;
            cell.turn = look.turns ? 90 * random.R(0, 4) : 0;
            cell.pictureShown = look.code != 1;
            cell.label = std::to_string(label++);
            cell.labelShown = look.code != 1 && look.code != 5 && look.code != 19;
            cell.labelGreen = look.code == 3;
            cell.width = cell.height = look.code == 5 || look.code == 19 ? 44.0f : board.Geometry().cellSize;
        }
    }
}

// The cells of the family in use, line 1 up.
inline std::vector<EditorCell> CellsOf(const EditorBoard& board) {
    std::vector<EditorCell> cells;
    for (int line = 1; line <= board.LineCount(); ++line) {
        for (int column = 1; column <= board.Columns(); ++column) cells.push_back(board.Cell(line, column));
    }
    return cells;
}

// Cells in a fixed order, to compare what two boards hold wherever it stands.
inline std::vector<EditorCell> Sorted(std::vector<EditorCell> cells) {
    auto key = [](const EditorCell& cell) {
        return std::tie(cell.label, cell.picture, cell.turn, cell.code, cell.pictureShown, cell.labelShown,
                        cell.labelGreen, cell.width);
    };
    std::sort(cells.begin(), cells.end(), [&](const EditorCell& a, const EditorCell& b) { return key(a) < key(b); });
    return cells;
}

}  // namespace model_test
