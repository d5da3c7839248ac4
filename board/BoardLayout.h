#pragma once
// Where the game scene puts the board's containers and markers, in board units (1/640 world unit on
// the 720 x 1280 reference screen). The pieces' local positions in their containers are the game's
// own (rows below); the containers stand at kContainerY9 under "Board" on the 9-column board, which
// the scene builds, and at kContainerY11 on the 11-column board, to which the scene start moves
// them (BoardPlacement). A marker that a piece is compared with stands at the piece's row height
// plus its family's container height.
//
// Marker lines that only split two rows sit halfway between them, so that comparing a piece's world
// y with a marker's never hinges on the last bit of a float. The 11-column values of the lines that
// the scene start moves for even stages are kept here too, beside the 9-column ones the scene uses.
// The geometry of each family's cells is its BoardFamily.

#include "board/BoardFamily.h"

namespace board_layout {

// Column centres are c x 78 + 22 (9) and c x 64 + 14 (11) from the containers' origin; the origin
// sits this far left of the board's centre so that both families are centred on the screen.
inline constexpr float kContainerX = -334.0f;

// The launcher's base height and the walls that bound the flight (half width 351: the 9-column
// board is 702 wide, the 11-column one 704).
inline constexpr float kLauncherY = -538.0f;
inline constexpr float kWallHalfWidth = 352.0f;
inline constexpr float kWallTopY = 80.0f;
inline constexpr float kWallBottomY = -560.0f;

// A ball resting on the launch line has its top 2 above the launcher's base in every size class:
// each class's launch offset (-12 .. -20) lowers the line by its radius (14 .. 22) less 2.
inline constexpr float kRestingBallTopY = kLauncherY + 2.0f;  // -536

// How much higher the 9-column board's containers stand (BoardFamily::containerY): at 0 its bottom
// row would reach 7 below a resting ball's top; 8 is the least that clears it. 12 leaves a gap of 5
// that the eye sees (the reference screen is the tightest case: a taller screen spreads the board in
// world units while the ball keeps its world size), and stays small enough that the lifted lines
// keep their relations over the 11-column board at 0 and the top visible row (top edge 15) stays
// well below the top wall.
inline constexpr float kContainerY9 = BoardFamily::kNine.containerY;
inline constexpr float kContainerY11 = BoardFamily::kEleven.containerY;
static_assert(BoardFamily::kNine.BottomRowEdgeY() + kContainerY9 > kRestingBallTopY,
              "a resting ball touches the 9-column board");
static_assert(BoardFamily::kEleven.BottomRowEdgeY() + kContainerY11 > kRestingBallTopY,
              "a resting ball touches the 11-column board");

struct MarkerLine {
    const char* name;  // the child of "Board"
    float y9;          // the scene's own placement (9-column board, hundred-ball mode)
    float y11;         // moved there by the scene start on the 11-column board of stage mode; the
                       // scene's value when the start does not move it
};

// Why each 9-column value holds (heights in the container; the marker stands kContainerY9 higher):
// - StartLine_9 3: between the top visible row (-36) and the first hidden row (42); raised by 78 for
//   the coming row's reveal it reaches 81, which takes in 42 and not 120.
// - StartLine_11 40: an 11-column line, so not lifted: between 8 and 72; raised by 78 it reaches 118
//   (takes in 72, not 136).
// - Deadline -543: below the bottom visible row (-504), above the row one move lower (-582).
// - Warningline -433: a lowest brick in the bottom visible row of either family (-504, -440) lies
//   below it and above the deadline; one row higher (-426, -376) does not warn. Lifted, over the
//   11-column board at 0 (-421), it still lies between -440 and -376.
// - LastLine1 -465: the turn routine warns when the lowest piece stands above the bottom visible row.
// - LastLine -543: the shop is refused once a piece is at the deadline's row or lower.
// - PassLine3 .. PassLine6 rise one line apart from halfway below the first hidden row: a lowest
//   piece in the first hidden row (42) passes 2 lines, one line higher 3, then 4 and 5; a piece in
//   the top visible row (-36) passes none.
// - BallCheckline and Item_Ball_Get_Line are ball lines at the launcher's height: not lifted.
// Hundred-ball mode keeps the scene's lines over the 11-column board at 0. Its board stays still, so
// only the start line (not lifted), the warning line (above) and the deadline are read there; the
// lifted deadline (-531), like -543, lies below the bottom visible row (-440) and the row one move
// lower (-504).
inline constexpr MarkerLine kMarkerLines[] = {
    {"StartLine_9", 3.0f + kContainerY9, 3.0f + kContainerY9},
    {"StartLine_11", 40.0f, 40.0f},
    {"Warningline", -433.0f + kContainerY9, -433.0f + kContainerY9},
    {"Deadline", -543.0f + kContainerY9, -490.0f},
    {"BallCheckline", -538.0f, -538.0f},
    {"LastLine", -543.0f + kContainerY9, -502.0f},
    {"LastLine1", -465.0f + kContainerY9, -438.0f},
    {"LastLine2", -387.0f + kContainerY9, -374.0f},
    {"PassLine", -75.0f + kContainerY9, -56.0f},
    {"PassLine3", 3.0f + kContainerY9, 8.0f},
    {"PassLine4", 81.0f + kContainerY9, 72.0f},
    {"PassLine5", 159.0f + kContainerY9, 136.0f},
    {"PassLine6", 237.0f + kContainerY9, 200.0f},
    {"PassLine7", 315.0f + kContainerY9, 264.0f},
    {"PassLine8", 393.0f + kContainerY9, 328.0f},
    {"PassLine9", 471.0f + kContainerY9, 392.0f},
    {"Item_Ball_Get_Line", -560.0f, -560.0f},
};

}  // namespace board_layout
