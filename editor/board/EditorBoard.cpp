/*
 * Keeps both grids of cells as flat vectors and reaches single cells through one checked lookup,
 * so a place off the board throws instead of touching a neighbouring cell. Clearing hides a cell
 * rather than rebuilding it: the picture name and label text stay behind, so readers must go by
 * the shown flags. Cell names turn into places and back without regard to the board's size.
 */
#include "editor/board/EditorBoard.h"

#include <charconv>
#include <stdexcept>

namespace {

EditorCell NewCell(const BoardGeometry& geometry) {
    EditorCell cell;
    cell.width = geometry.cellSize;
    cell.height = geometry.cellSize;
    return cell;
}

// Refuses empty text, a leading zero (so "0" too), a number too large for int, and anything left
// over after the digits, such as "3_4".
std::optional<int> PositiveNumber(std::string_view digits) {
    int value = 0;
    if (digits.empty() || digits.front() == '0') return std::nullopt;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

constexpr std::string_view kCellPrefix = "Brick_line";

}  // namespace

EditorBoard::EditorBoard(int lineCount)
    : m_heightcnt(lineCount),
      nine(static_cast<std::size_t>(lineCount * kNineGeometry.columns), NewCell(kNineGeometry)),
      eleven(static_cast<std::size_t>(lineCount * kElevenGeometry.columns), NewCell(kElevenGeometry)) {}

bool EditorBoard::Contains(BoardFamily family, int line, int column) const {
    return line >= 1 && line <= m_heightcnt && column >= 1 && column <= ColumnsOf(family);
}

EditorCell& EditorBoard::Cell(BoardFamily family, int line, int column) {
    // The const overload does the check and the lookup; casting const away is allowed because this
    // board is not const.
    return const_cast<EditorCell&>(static_cast<const EditorBoard&>(*this).Cell(family, line, column));
}

const EditorCell& EditorBoard::Cell(BoardFamily family, int line, int column) const {
    if (!Contains(family, line, column)) {
        throw std::out_of_range("no cell at line " + std::to_string(line) + ", column " + std::to_string(column));
    }
    const int columns = ColumnsOf(family);
    return Grid(family)[static_cast<std::size_t>((line - 1) * columns + (column - 1))];
}

std::string EditorBoard::CellName(int line, int column) {
    return std::string(kCellPrefix) + std::to_string(line) + "_" + std::to_string(column);
}

std::optional<CellPlace> EditorBoard::ParseCellName(std::string_view name) {
    if (!name.starts_with(kCellPrefix)) return std::nullopt;
    name.remove_prefix(kCellPrefix.size());
    const std::size_t underscore = name.find('_');
    if (underscore == std::string_view::npos) return std::nullopt;
    auto line = PositiveNumber(name.substr(0, underscore));
    auto column = PositiveNumber(name.substr(underscore + 1));
    if (!line || !column) return std::nullopt;
    return CellPlace{*line, *column};
}

void EditorBoard::Clear(EditorCell& cell, const BoardGeometry& geometry) {
    cell.turn = 0;
    // An item leaves its smaller size on the cell, so the grid's own size is put back.
    cell.width = geometry.cellSize;
    cell.height = geometry.cellSize;
    cell.pictureShown = false;
    cell.labelShown = false;
    cell.code = cell_code::kEmpty;
}

void EditorBoard::ClearMap() {
    for (EditorCell& cell : nine) Clear(cell, kNineGeometry);
    for (EditorCell& cell : eleven) Clear(cell, kElevenGeometry);
}

void EditorBoard::ClearMap2() {
    for (BoardFamily family : {BoardFamily::Nine, BoardFamily::Eleven}) {
        // A board of 10 lines or fewer is left untouched.
        for (int line = 11; line <= m_heightcnt; ++line) {
            for (int column = 1; column <= ColumnsOf(family); ++column) {
                Clear(Cell(family, line, column), GeometryOf(family));
            }
        }
    }
}

void EditorBoard::ClearCell(int line, int column) { Clear(Cell(line, column), Geometry()); }
