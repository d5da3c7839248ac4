/*
 * Turns star counts into gauge widths, at rest and during a timed run.
 */
#include "ui/result/ClearGauge.h"

#include <algorithm>
#include <cmath>

int GaugeWidth(int count, int size) {
    if (count <= 0 || size <= 0) return 0;
    // 5 of 15 stars give 168.67, cut to 168. A count above size isn't capped.
    return static_cast<int>(static_cast<float>(kGaugeFullWidth) / static_cast<float>(size) * static_cast<float>(count));
}

int ModeGaugeRunWidth(float seconds, int addedStars, int startWidth, int endWidth) {
    if (addedStars <= 0) return endWidth;
    const float stars = static_cast<float>(addedStars);
    // 10 stars run at 4 * 1.2 + 4 = 8.8 per second, about 1.14 s.
    const float starsPerSecond =
        addedStars < 5 ? 4.0f : (std::floor(stars / 3.0f) + 1.0f) * 1.2f + 4.0f;
    const float progress = std::clamp(seconds * starsPerSecond / stars, 0.0f, 1.0f);
    return static_cast<int>(progress * static_cast<float>(endWidth - startWidth) + static_cast<float>(startWidth));
}
