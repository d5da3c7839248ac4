#pragma once
// BoardFamily: what differs between the two boards the stages are played on. Odd stages play on 9
// columns of 78-unit cells, even stages and the hundred-ball maps on 11 columns of 64-unit cells
// (board units: 1/640 world unit on the 720 x 1280 reference screen). The profile's
// m_ingame_create9 names the family in play.
//
// Cell rows: 9 columns at r x 78 - 504 (visible -504 .. -36, first hidden 42);
//            11 columns at r x 64 - 440 (visible -440 .. 8, first hidden 72).

#include <array>

struct BoardFamily {
    int columns;                 // cells per map line
    int BRICK_WIDTH;             // one cell, board units
    int BRICK_HEIGHT;
    float columnX0;              // local x of column 0 in the containers
    float rowY0;                 // local y of map row 0: the bottom visible row
    // How high the containers stand under "Board". The 9-column board stands 12 higher: at 0 its
    // bottom row would reach 7 below a resting ball's top (board/BoardLayout.h).
    float containerY;
    // The start rows' marker lines, top (0: the first hidden row) to bottom (7: the bottom row).
    std::array<int, 8> check_topline;
    // A piece is created shown up to this local y (the top visible row).
    float visibleTop;
    // Lines created by the first run of a stage.
    int firstRunLines;
    // The start-row drop-in: where the pieces fall from, how many rows fall (bottom first), and the
    // delay between two rows.
    int start_block_pos;
    int startRows;
    float m_startblockanditem_firstdown_dis;
    // The screen grid of the snapshot: columns and rows (row 0 at the top, the last row just below
    // the deadline).
    int gridRows;
    // Lines of the board on show besides the turns played: the colour tiers count the bricks up to there.
    int shownLines;

    constexpr bool IsEleven() const { return columns == 11; }
    constexpr float Cell() const { return static_cast<float>(BRICK_HEIGHT); }
    // The lower edge of a brick in the bottom visible row, in its container.
    constexpr float BottomRowEdgeY() const { return rowY0 - Cell() / 2.0f; }
    // The top row of the screen grid as its markers stand under "Board".
    constexpr float GridTopY() const { return rowY0 - Cell() + static_cast<float>(gridRows - 1) * Cell() + containerY; }
    // The warning marker stands on the bottom visible row.
    constexpr float WarningY() const { return rowY0 + containerY; }

    static const BoardFamily kNine;
    static const BoardFamily kEleven;
    // The family of the board in play (the profile's m_ingame_create9).
    static const BoardFamily& InPlay();
    static const BoardFamily& Of(bool elevenColumns) { return elevenColumns ? kEleven : kNine; }
};

inline constexpr BoardFamily BoardFamily::kNine{
    9, 78, 78, 22.0f, -504.0f, 12.0f, {42, -36, -114, -192, -270, -348, -426, -504}, -36.0f, 12, 230, 7, 0.125f, 11, 5};
inline constexpr BoardFamily BoardFamily::kEleven{
    11, 64, 64, 14.0f, -440.0f, 0.0f, {8, -56, -120, -184, -248, -312, -376, -440}, 8.0f, 14, 230, 8, 0.15f, 14, 6};

// The marker lines are one cell apart, down to the bottom visible row.
static_assert(BoardFamily::kNine.check_topline[7] == BoardFamily::kNine.rowY0);
static_assert(BoardFamily::kEleven.check_topline[7] == BoardFamily::kEleven.rowY0);
static_assert(BoardFamily::kNine.check_topline[0] - BoardFamily::kNine.check_topline[1] == BoardFamily::kNine.BRICK_HEIGHT);
static_assert(BoardFamily::kEleven.check_topline[0] - BoardFamily::kEleven.check_topline[1] ==
              BoardFamily::kEleven.BRICK_HEIGHT);
