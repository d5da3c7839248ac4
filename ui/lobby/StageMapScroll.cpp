/*
 * Turns the last cleared stage into the map's first scroll, touching no widget: the stage gives
 * the row, the clip's height limits where the refill starts, and the screen's shape shifts the
 * base the target is counted from.
 */
#include "ui/lobby/StageMapScroll.h"

#include <algorithm>
#include <cmath>


namespace stage_map_scroll {

FirstScroll FirstScrollOf(int lastCleared, const LobbyLayout& layout, MapClip clip) {
    FirstScroll scroll;
    const int cleared = std::max(0, lastCleared);
    // Four stages a row, less one row: 3, 4 and 7 cleared give row 0, 8 gives row 1.
    scroll.row = cleared / 4 - (cleared > 3 ? 1 : 0);

    const bool shorter = layout.fY < 1.0f;
    const bool taller = layout.fY_Reverse < 1.0f;
    scroll.shown = shorter || taller ? static_cast<int>(clip.height / StageMap::kRowHeight) : 0;
    scroll.first = std::min(scroll.row, kLastFirstRow - scroll.shown);

    float base = kFirstRowY;
    if (shorter) {
        base = layout.fY * -2.3f * ((1.0f - layout.fY_Reverse) * StageMap::kRowHeight) + kFirstRowY;
    } else if (taller) {
        // How far the clip's centre and height stand from the design's.
        const float centreShift = (clip.centerY - kDesignClipCenterY) / 2.0f;
        const float heightShift = (clip.height - kDesignClipHeight) / 2.0f;
        base = centreShift - (heightShift - centreShift) + kFirstRowY + 30.0f;
        if (layout.fY > 1.0f) base += 290.0f;
    }
    scroll.baseOffset = base;
    // Halves go to the even neighbour (the default rounding mode).
    const float rounded = std::nearbyint(base);
    scroll.target = {0.0f, rounded - StageMap::kRowHeight * static_cast<float>(scroll.row), 0.0f};

    // A first of 0 or 1 gives index 0; 20 gives 19, which is list row 19 % 14 = 5.
    scroll.memNowIndex = std::max(scroll.first, 1) - 1;
    scroll.memStartIdx = scroll.memNowIndex % StageMap::kRows;
    return scroll;
}

}  // namespace stage_map_scroll
