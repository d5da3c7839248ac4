#pragma once
// The lobby's attendance rule: what a visit at `now` does with the day state.
//   - A day already counted, or an earlier one (the device clock set back): nothing, so the daily
//     missions are never reset twice on one calendar day, and setting the clock back and forth
//     cannot reset them again.
//   - The first day of a fresh profile (m_firstAttendance still set, or no attendance ever
//     recorded): the day is recorded and the flag cleared, but the daily missions are kept: they
//     were counted in the first stage, played before the lobby was ever seen.
//   - Any other later calendar day: the day is counted and the daily missions are to be reset.
// Calendar days are those of the device's local clock, so a 23- or 25-hour day (a change of summer
// time) is one day like any other.

#include "core/time/DateTime.h"

class Account;
class GlobalVariables;

enum class AttendanceVisit {
    SameDay,           // nothing changed
    FirstDayRecorded,  // the day state and the flag changed: save the profile, keep the missions
    NewDayCounted,     // a new day was counted: reset the daily missions and save
};

AttendanceVisit AttendLobbyVisit(GlobalVariables& days, bool& firstAttendance, DateTime now);

// Zeroes the done, count and paid fields of the five daily missions (all clear, stage start,
// classic start, hundred-ball start, watched ads); the caller saves.
void ResetDailyMissions(Account& account);
