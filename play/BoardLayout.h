#pragma once
// Where the game scene puts the board's containers and markers, in board units (1/640 world unit on
// the 720 x 1280 reference screen). The containers sit at y 0 under "Board", so that a piece's
// local y in its container and a marker's local y under "Board" are the same height.
//
// Cell rows: 9 columns at r x 78 - 504 (visible -504 .. -36, first hidden 42);
//            11 columns at r x 64 - 440 (visible -440 .. 8, first hidden 72).
// Marker lines that only split two rows sit halfway between them, so that comparing a piece's world
// y with a marker's never hinges on the last bit of a float. The 11-column values of the lines that
// the scene start moves for even stages are kept here too, beside the 9-column ones the scene uses.

namespace board_layout {

// Column centres are c x 78 + 22 (9) and c x 64 + 14 (11) from the containers' origin; the origin
// sits this far left of the board's centre so that both families are centred on the screen.
inline constexpr float kContainerX = -334.0f;

inline constexpr float kCellSize9 = 78.0f;
inline constexpr float kCellSize11 = 64.0f;
inline constexpr float kColumnX0_9 = 22.0f;
inline constexpr float kColumnX0_11 = 14.0f;
inline constexpr float kRowY0_9 = -504.0f;
inline constexpr float kRowY0_11 = -440.0f;

struct MarkerLine {
    const char* name;  // the child of "Board"
    float y9;          // the scene's own placement (9-column board, hundred-ball mode)
    float y11;         // moved there by the scene start on the 11-column board of stage mode; the
                       // scene's value when the start does not move it
};

// Why each 9-column value holds:
// - StartLine_9 3: between the top visible row (-36) and the first hidden row (42); raised by 78 for
//   the coming row's reveal it reaches 81, which takes in 42 and not 120.
// - StartLine_11 40: between 8 and 72; raised by 78 it reaches 118 (takes in 72, not 136).
// - Deadline -543: below the bottom visible row (-504), above the row one move lower (-582).
// - Warningline -433: a lowest brick in the bottom visible row of either family (-504, -440) lies
//   below it and above the deadline; one row higher (-426, -376) does not warn.
// - LastLine1 -465: the turn routine warns when the lowest piece stands above the bottom visible row.
// - LastLine -543: the shop is refused once a piece is at the deadline's row or lower.
// - PassLine3 .. PassLine6 rise one line apart from halfway below the first hidden row: a lowest
//   piece in the first hidden row (42) passes 2 lines, one line higher 3, then 4 and 5; a piece in
//   the top visible row (-36) passes none.
inline constexpr MarkerLine kMarkerLines[] = {
    {"StartLine_9", 3.0f, 3.0f},
    {"StartLine_11", 40.0f, 40.0f},
    {"Warningline", -433.0f, -433.0f},
    {"Deadline", -543.0f, -490.0f},
    {"BallCheckline", -538.0f, -538.0f},
    {"LastLine", -543.0f, -502.0f},
    {"LastLine1", -465.0f, -438.0f},
    {"LastLine2", -387.0f, -374.0f},
    {"PassLine", -75.0f, -56.0f},
    {"PassLine3", 3.0f, 8.0f},
    {"PassLine4", 81.0f, 72.0f},
    {"PassLine5", 159.0f, 136.0f},
    {"PassLine6", 237.0f, 200.0f},
    {"PassLine7", 315.0f, 264.0f},
    {"PassLine8", 393.0f, 328.0f},
    {"PassLine9", 471.0f, 392.0f},
    {"Item_Ball_Get_Line", -560.0f, -560.0f},
};

// Screen grids: row 0 at the top, the last row just below the deadline (one move below the bottom
// visible row); the markers stand exactly where the pieces of those cells stand.
inline constexpr int kGridColumns9 = 9;
inline constexpr int kGridRows9 = 11;
inline constexpr int kGridColumns11 = 11;
inline constexpr int kGridRows11 = 14;
inline constexpr float kGridTopY9 = kRowY0_9 - kCellSize9 + (kGridRows9 - 1) * kCellSize9;       // 198
inline constexpr float kGridTopY11 = kRowY0_11 - kCellSize11 + (kGridRows11 - 1) * kCellSize11;  // 328

// The warning markers stand on the bottom visible row of their family.
inline constexpr float kWarningY9 = kRowY0_9;
inline constexpr float kWarningY11 = kRowY0_11;

// The launcher's base height and the walls that bound the flight (half width 351: the 9-column
// board is 702 wide, the 11-column one 704).
inline constexpr float kLauncherY = -538.0f;
inline constexpr float kWallHalfWidth = 352.0f;
inline constexpr float kWallTopY = 80.0f;
inline constexpr float kWallBottomY = -560.0f;

}  // namespace board_layout
