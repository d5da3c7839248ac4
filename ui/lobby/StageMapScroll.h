#pragma once
// The lobby's first scroll of the stage map, worked out apart from the widgets: from the player's
// last cleared stage, the screen's shape and the map panel's clip, where the map springs to and
// which data index its rows are refilled from.

#include "platform/engine/Math.h"
#include "ui/lobby/LobbyLayout.h"
#include "ui/lobby/StageMap.h"

namespace stage_map_scroll {

// The last map row the refill may start from, less the rows the view shows.
inline constexpr int kLastFirstRow = 2596;
// The map panel's position for the first row on the design screen (720 x 1280).
inline constexpr float kFirstRowY = -3744.0f;

// The map panel's clip on the design screen: its centre's y in the panel's own space, its height.
inline constexpr float kDesignClipCenterY = 10.0f;
inline constexpr float kDesignClipHeight = 930.0f;

// The map panel's clip region as the first scroll reads it (in the panel's own space).
struct MapClip {
    float centerY = kDesignClipCenterY;
    float height = kDesignClipHeight;
};

struct FirstScroll {
    int row = 0;          // the row the map scrolls to (one below the player's next stage)
    int shown = 0;        // rows the view shows, counted only on a screen of another shape
    int first = 0;        // row, at most kLastFirstRow - shown
    float baseOffset = 0; // the panel's y for row 0 on this screen shape
    engine::Vec3 target;  // where the panel springs to
    int memNowIndex = 0;  // the refill's first data index and its row
    int memStartIdx = 0;
};

// `lastCleared` below 0 counts as 0.
FirstScroll FirstScrollOf(int lastCleared, const LobbyLayout& layout, MapClip clip);

}  // namespace stage_map_scroll
