#pragma once
// What the profile asks of its neighbours, wired once by the app: the mission table, the analytics
// log, the UI language and its texts, the day state's dates for the cloud snapshot and its
// attendance. Every link may stay empty: then no mission row exists, no event is logged, texts are
// English, the day state's dates are the earliest date-time and a loaded profile counts no
// attendance.

#include <functional>
#include <string>
#include <string_view>

#include "core/time/DateTime.h"

class MissionSource;

struct DayStateDates {
    DateTime nextBonusItemDate;
    DateTime lastAttendanceDate;
};

struct AccountLinks {
    const MissionSource* missions = nullptr;
    std::function<void(std::string_view eventName)> logEvent;
    // The UI toolkit's current language key ("US", "KR", ...).
    std::function<std::string()> currentLanguage;
    // The localised text of a key in the current language.
    std::function<std::string(std::string_view key)> localize;
    std::function<DayStateDates()> dayStateDates;
    // Counts an attendance at `time` in the day state (a new profile's, or a restored one's).
    std::function<void(DateTime time)> setAttendance;
};
