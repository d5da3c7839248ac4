#pragma once
// The free time bonus's clock, on the device's local time. The bonus is ready once the clock has
// reached the next bonus time; taking it moves that time 24 hours of the clock on (the same time of
// day tomorrow, also across a change of summer time).
//
// The clock is the device's and can be moved. Set forward, it makes the bonus ready at once; set
// back, the wait grows by as much and the countdown shows all of it (whole hours counted, never
// below zero). The next bonus time only moves forward, so moving the clock back and forth never
// makes a bonus ready twice: what a forward jump gives, the return takes back.

#include <cstdint>
#include <string>

#include "core/time/DateTime.h"

class BonusClock {
public:
    static constexpr std::int64_t kWait = 24 * 3600 * DateTime::TicksPerSecond;

    // The time left in ticks, 0 once the bonus is ready.
    static std::int64_t TimeLeft(DateTime now, DateTime next);
    static bool IsReady(DateTime now, DateTime next) { return TimeLeft(now, next) == 0; }
    // The next bonus time once the bonus is taken at `now`.
    static DateTime NextAfterTaking(DateTime now) { return now.AddTicks(kWait); }
    // "HH:MM:SS" of the time left, seconds cut: 23:59:59 just after taking; the hours are all the
    // hours left, so a wait longer than a day shows as such.
    static std::string CountdownText(std::int64_t ticksLeft);
};
