/*
 * Works out the bonus countdown in plain ticks, with zero meaning ready.
 */
#include "ui/lobby/BonusClock.h"

#include <cstdio>

std::int64_t BonusClock::TimeLeft(DateTime now, DateTime next) {
    const std::int64_t left = next.Ticks() - now.Ticks();
    return left > 0 ? left : 0;
}

std::string BonusClock::CountdownText(std::int64_t ticksLeft) {
    const std::int64_t seconds = ticksLeft > 0 ? ticksLeft / DateTime::TicksPerSecond : 0;
    char text[32];
    // Only minutes and seconds wrap at 60: 90061 seconds give 25:01:01.
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}
