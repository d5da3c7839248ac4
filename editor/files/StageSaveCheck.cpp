#include "editor/files/StageSaveCheck.h"

#include "editor/board/PictureTable.h"

namespace {

// The 11-column board shows 8 lines; a fixed block above them is made hidden, never moves and is
// never revealed, so the game's line move can wait on it for ever once it is the lowest piece.
constexpr int kElevenVisibleLines = 8;

std::string Place(int line, int column) {
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": ";
}

}  // namespace

std::vector<std::string> StageSaveWarnings(const EditorBoard& board, const BoardSnapshot& snapshot) {
    std::vector<std::string> warnings;
    for (const auto& [line, records] : snapshot) {
        for (const StateIn_Map& record : records) {
            const int column = record.Column();
            if (IsBreakable(record.bricktype) && record.hp <= 0) {
                warnings.push_back(Place(line, column) + "a brick with " + std::to_string(record.hp) +
                                   " hit points (the game gives it 1)");
            }
            if (board.Family() == BoardFamily::Eleven && IsFixedBlock(record.bricktype) &&
                line > kElevenVisibleLines) {
                warnings.push_back(Place(line, column) +
                                   "a fixed block above the visible lines is never revealed in the game");
            }
            if (!board.Contains(line, column)) continue;
            const EditorCell& cell = board.Cell(line, column);
            if (cell.pictureShown && record.bricktype == BrickType::None) {
                warnings.push_back(Place(line, column) + "\"" + cell.picture +
                                   "\" is no kind a stage can hold; it is saved as empty");
            }
        }
    }
    return warnings;
}
