/*
 * Keeps a few device values in memory and mirrors them in the preference store. Initialize loads
 * them first; the Set methods then test the new time with the matching Check method, change the
 * field and write it through at once.
 */
#include "core/time/GlobalVariables.h"

#include "platform/prefs/PreferenceStore.h"

GlobalVariables::GlobalVariables(std::function<DateTime()> localClock) : localClock(std::move(localClock)) {}

void GlobalVariables::Initialize() {
    auto& store = prefs::Current();
    // Read before the next line overwrites it: a missing key gives 1, so the flag is true in the
    // first run and false in later ones.
    isFirstPlay = store.GetInt(firstPlayKey, 1) != 0;
    store.SetInt(firstPlayKey, 0);
    attendanceCount = store.GetInt(attendanceCountKey, 0);
    // A local time is stored as UTC ticks and comes back in the device's zone of today.
    lastAttendanceDate = DateTime::FromBinary(store.GetInt64(lastAttendanceDateKey, 0));
    nextBonusItemDate = DateTime::FromBinary(store.GetInt64(nextBonusItemDateKey, 0));
    alarmOn = store.GetInt(alarmOnKey, 1) != 0;
    initialized = true;
}

bool GlobalVariables::CheckAttendance(DateTime time) const {
    // An attendance at 23:50 allows another at 00:10, while 00:10 and 23:50 of one day count once.
    return time.Date() > lastAttendanceDate.Date();
}

bool GlobalVariables::SetAttendance(DateTime time) {
    if (!CheckAttendance(time)) return false;
    lastAttendanceDate = time;
    ++attendanceCount;
    auto& store = prefs::Current();
    store.SetInt(attendanceCountKey, attendanceCount);
    store.SetInt64(lastAttendanceDateKey, lastAttendanceDate.ToBinary());
    return true;
}

bool GlobalVariables::CheckNextBonus(DateTime time) const { return time > nextBonusItemDate; }

bool GlobalVariables::SetNextBonus(DateTime time) {
    // An equal time is refused too, so the stored date only moves forward.
    if (!CheckNextBonus(time)) return false;
    nextBonusItemDate = time;
    prefs::Current().SetInt64(nextBonusItemDateKey, nextBonusItemDate.ToBinary());
    return true;
}

DateTime GlobalVariables::GetEstimatedServerTime() const { return localClock ? localClock() : DateTime::Now(); }

void GlobalVariables::AlarmOn() {
    if (!initialized) return;
    alarmOn = true;
    prefs::Current().SetInt(alarmOnKey, 1);
}

void GlobalVariables::AlarmOff() {
    if (!initialized) return;
    alarmOn = false;
    prefs::Current().SetInt(alarmOnKey, 0);
}
