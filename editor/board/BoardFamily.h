#pragma once
// The game's two board families as the editor draws them: 9 columns at a pitch of 78 and 11 at 64.
// Positions are in the board container's local units; lines count from 1 at the bottom, columns
// from 1 at the left.

enum class BoardFamily { Nine, Eleven };

struct BoardGeometry {
    int columns;
    float pitch;
    float firstColumnX;  // horizontal position of column 1
    float firstLineY;    // vertical position of line 1
    float cellSize;      // click area, background and content picture
    float itemSize;      // plus item and line-damage items

    float ColumnX(int column) const { return pitch * static_cast<float>(column - 1) + firstColumnX; }
    float LineY(int line) const { return pitch * static_cast<float>(line - 1) + firstLineY; }
};

constexpr BoardGeometry kNineGeometry{9, 78.0f, 22.0f, -504.0f, 74.0f, 44.0f};
constexpr BoardGeometry kElevenGeometry{11, 64.0f, 14.0f, -470.0f, 60.0f, 44.0f};

constexpr const BoardGeometry& GeometryOf(BoardFamily family) {
    return family == BoardFamily::Nine ? kNineGeometry : kElevenGeometry;
}
constexpr int ColumnsOf(BoardFamily family) { return GeometryOf(family).columns; }
// The lines a stage text always holds, even when they are empty.
constexpr int MinimumLinesOf(BoardFamily family) { return family == BoardFamily::Nine ? 8 : 10; }

// The design's pitch holder: the X methods give a line's vertical position, the Y methods a
// column's horizontal one.
struct BoxPosition {
    static constexpr float size_default_9 = 78.0f;
    static constexpr float size_default_11 = 64.0f;
    static float GetLocalX_9(int n) { return kNineGeometry.LineY(n); }
    static float GetLocalX_11(int n) { return kElevenGeometry.LineY(n); }
    static float GetLocalY_9(int n) { return kNineGeometry.ColumnX(n); }
    static float GetLocalY_11(int n) { return kElevenGeometry.ColumnX(n); }
};
