#pragma once
// The small state that belongs to the device and the calendar rather than to the player record:
// first play, attendance, the lobby's next free bonus and the reminder switch. Kept under its own
// preference keys; day decisions use the device's local time.

#include <functional>

#include "core/time/DateTime.h"

class GlobalVariables {
public:
    // `localClock` gives the device's local time now; empty means the device clock (DateTime::Now).
    explicit GlobalVariables(std::function<DateTime()> localClock = {});

    // Reads the keys below from the current preference store; once per run.
    void Initialize();

    bool IsInitialized() const { return initialized; }
    bool IsFirstPlay() const { return isFirstPlay; }
    bool IsAlarmOn() const { return alarmOn; }

    void SetLastLevel(int level) { lastLevel = level; }
    int GetLastLevel() const { return lastLevel; }

    int GetAttendanceCount() const { return attendanceCount; }
    DateTime GetLastAttendanceDate() const { return lastAttendanceDate; }
    DateTime GetNextBonusDate() const { return nextBonusItemDate; }

    // `time` falls on a later calendar day than the last attendance (times of day ignored).
    bool CheckAttendance(DateTime time) const;
    // Counts an attendance on a new day and stores it; false (nothing stored) otherwise.
    bool SetAttendance(DateTime time);
    // `time` is later than the next free-bonus time.
    bool CheckNextBonus(DateTime time) const;
    // Moves the next free-bonus time forward and stores it; false (nothing stored) otherwise.
    bool SetNextBonus(DateTime time);

    // The device's local time; the game keeps no offset to a server clock.
    DateTime GetEstimatedServerTime() const;

    // Only after Initialize: before it both do nothing.
    void AlarmOn();
    void AlarmOff();

    static constexpr const char* firstPlayKey = "FirstPlay";
    static constexpr const char* attendanceCountKey = "AttendanceCount";
    static constexpr const char* lastAttendanceDateKey = "LastAttendanceDate";
    static constexpr const char* nextBonusItemDateKey = "NextBonusItemDate";
    static constexpr const char* alarmOnKey = "AlarmOn";

private:
    std::function<DateTime()> localClock;
    bool initialized = false;
    bool isFirstPlay = false;
    int lastLevel = 0;
    int attendanceCount = 0;
    DateTime lastAttendanceDate;
    DateTime nextBonusItemDate;
    bool alarmOn = true;
};
