#pragma once
// The editor's board: a grid of cells for each board family, both always there, addressed by
// (family, line, column) so that the two grids never mix. The family in use (`m_stageis9`: false for
// 9 columns, true for 11) decides which grid snapshots, drawings, the writer and the generator see.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/board/BoardFamily.h"
#include "editor/board/EditorCell.h"

struct CellPlace {
    int line = 0;    // from 1 at the bottom
    int column = 0;  // from 1 at the left
    bool operator==(const CellPlace&) const = default;
};

class EditorBoard {
public:
    static constexpr int kDefaultLineCount = 60;

    explicit EditorBoard(int lineCount = kDefaultLineCount);

    int LineCount() const { return m_heightcnt; }  // m_heightcnt
    BoardFamily Family() const { return m_stageis9 ? BoardFamily::Eleven : BoardFamily::Nine; }
    void SetFamily(BoardFamily family) { m_stageis9 = family == BoardFamily::Eleven; }
    int Columns() const { return ColumnsOf(Family()); }
    const BoardGeometry& Geometry() const { return GeometryOf(Family()); }

    bool Contains(int line, int column) const { return Contains(Family(), line, column); }
    bool Contains(BoardFamily family, int line, int column) const;
    // The cell of the family in use, or of `family`; the place must be on the board.
    EditorCell& Cell(int line, int column) { return Cell(Family(), line, column); }
    const EditorCell& Cell(int line, int column) const { return Cell(Family(), line, column); }
    EditorCell& Cell(BoardFamily family, int line, int column);
    const EditorCell& Cell(BoardFamily family, int line, int column) const;

    // "Brick_line" + line + "_" + column, and back (nullopt for any other text).
    static std::string CellName(int line, int column);
    static std::optional<CellPlace> ParseCellName(std::string_view name);

    // Empties every cell of both grids: picture back to turn 0, the cell size of its grid, hidden;
    // label hidden (its text kept); code 1.
    void ClearMap();
    // The same for the lines above 10 only: lines 1 to 10 keep their content.
    void ClearMap2();
    // Empties one cell in the family in use, as ClearMap does.
    void ClearCell(int line, int column);

    // The counters shown beside the board: plus items on it, and lines that received a record at
    // the last drawing.
    int currnetpluscnt_num = 0;
    int alllinecnt = 0;

private:
    static void Clear(EditorCell& cell, const BoardGeometry& geometry);
    std::vector<EditorCell>& Grid(BoardFamily family) { return family == BoardFamily::Nine ? nine : eleven; }
    const std::vector<EditorCell>& Grid(BoardFamily family) const { return family == BoardFamily::Nine ? nine : eleven; }

    int m_heightcnt;
    bool m_stageis9 = false;
    std::vector<EditorCell> nine;    // line-major from line 1, column 1
    std::vector<EditorCell> eleven;
};
