#pragma once
// ColourTiers: the board's side of the brick colours. The eight thresholds are relative to the
// board: they split the range of hit points among the bricks of the lower lines, which lie at or
// below a limit line that follows the turn count. Bricks take their tier from these thresholds.

#include <array>

#include "board/BoardFamily.h"

class ColourTiers {
public:
    using Thresholds = std::array<int, 8>;

    // The seven split points smallest + trunc((largest - smallest) x k/8), k = 1..7, in single
    // precision, then the largest itself.
    static Thresholds ThresholdsFor(int smallestHp, int largestHp);

    // The last map line whose bricks count and are recoloured. `highestShownLine` is the largest
    // line among the shown bricks (0 when none is shown).
    static int LimitLine(bool check, int highestShownLine, int turncount, const BoardFamily& family);
};
