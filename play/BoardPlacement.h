#pragma once
// Moves the board between its two families' placements (BoardLayout.h). The scene builds the
// 9-column placement; the scene start switches to the 11-column one.

namespace engine {
class Object;
}

class BoardPlacement {
  public:
    // The piece containers ("BrickContainer", "ItemContainer" on the moving board and the fixed
    // blocks' "WallContainer") at the 11-column height; the marker lines stay where they stand, as
    // in hundred-ball mode.
    static void PlaceElevenColumnContainers(engine::Object& board);
    // The 11-column board of stage mode: the containers as above and every marker line at its
    // 11-column height.
    static void PlaceElevenColumnStage(engine::Object& board);
};
