#include "board/pieces/ColourTiers.h"

#include <algorithm>

ColourTiers::Thresholds ColourTiers::ThresholdsFor(int smallestHp, int largestHp) {
    static constexpr std::array<float, 7> kEighths{0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f};
    const float range = static_cast<float>(largestHp - smallestHp);
    Thresholds thresholds{};
    for (std::size_t index = 0; index < kEighths.size(); ++index) {
        // Truncated toward zero, as the game always did.
        thresholds[index] = smallestHp + static_cast<int>(range * kEighths[index]);
    }
    thresholds[7] = largestHp;
    return thresholds;
}

int ColourTiers::LimitLine(bool check, int highestShownLine, int turncount, const BoardFamily& family) {
    // The lines shown at a stage's start, counted from the bottom, move up one line per turn.
    const int shownLines = turncount + family.shownLines;
    if (!check) return std::max(highestShownLine, shownLines);
    if (highestShownLine > 0) return std::max(highestShownLine + 1, shownLines + 1);
    return shownLines + 2;
}
