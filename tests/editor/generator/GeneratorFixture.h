#pragma once
// A session with one sample-table row and a scripted or seeded random, and the board read back
// as one letter per cell code so that a test can show a whole line at a glance.

#include <memory>
#include <string>

#include "editor/EditorSession.h"

namespace generator_test {

// '.' empty, P plain, D doubled plain, T triangle, I line-damage item, B bomb, F fixed plain,
// f fixed triangle, S solid plain, s solid triangle, + plus item, b bonus brick, ? anything else.
inline char CodeLetter(int code) {
    switch (code) {
        case cell_code::kEmpty: return '.';
        case cell_code::kPlain: return 'P';
        case cell_code::kPlainDoubled: return 'D';
        case cell_code::kTriangle: return 'T';
        case cell_code::kLineDamageItem: return 'I';
        case cell_code::kBomb: return 'B';
        case cell_code::kFixedPlain: return 'F';
        case cell_code::kFixedTriangle: return 'f';
        case cell_code::kSolidPlain: return 'S';
        case cell_code::kSolidTriangle: return 's';
        case cell_code::kPlusItem: return '+';
        case cell_code::kBonus: return 'b';
        default: return '?';
    }
}

inline std::string Codes(const EditorBoard& board, int line) {
    std::string letters;
    for (int column = 1; column <= board.Columns(); ++column) letters += CodeLetter(board.Cell(line, column).code);
    return letters;
}

// Paints one cell as the tools would leave it.
inline EditorCell& Paint(EditorBoard& board, int line, int column, int code, std::string picture, int turn = 0,
                         std::string label = "1") {
    EditorCell& cell = board.Cell(line, column);
    cell.code = code;
    cell.picture = std::move(picture);
    cell.turn = turn;
    cell.pictureShown = true;
    cell.labelShown = true;
    cell.label = std::move(label);
    return cell;
}

struct GeneratorSession {
    explicit GeneratorSession(const MapXML_Schema& row, std::unique_ptr<EditorRandom> drawn)
        : random(std::move(drawn)) {
        session.sampleTable.xml_sample.push_back(row);
        session.fileName = std::to_string(row.Stage);
        session.random = random.get();
        session.board.ClearMap();
    }
    std::unique_ptr<EditorRandom> random;
    EditorSession session;
};

inline std::unique_ptr<EditorRandom> Script(std::initializer_list<double> values) {
    return std::make_unique<ScriptedEditorRandom>(values);
}

}  // namespace generator_test
