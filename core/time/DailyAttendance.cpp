/*
 * Decides what a lobby visit does to the day state and clears the daily mission fields. The two
 * functions do not call each other: the caller resets the missions when the visit returns
 * NewDayCounted.
 */
#include "core/time/DailyAttendance.h"

#include "core/profile/Account.h"
#include "core/time/GlobalVariables.h"

AttendanceVisit AttendLobbyVisit(GlobalVariables& days, bool& firstAttendance, DateTime now) {
    if (!days.CheckAttendance(now)) return AttendanceVisit::SameDay;
    // A stored 0 reads as the earliest date-time: no attendance was ever recorded.
    const bool neverAttended = days.GetLastAttendanceDate() == DateTime();
    // Taken before the flag is cleared and the day is set, because both steps change what it is
    // worked out from.
    const bool fresh = firstAttendance || neverAttended;
    firstAttendance = false;
    if (!days.SetAttendance(now)) return AttendanceVisit::SameDay;
    return fresh ? AttendanceVisit::FirstDayRecorded : AttendanceVisit::NewDayCounted;
}

void ResetDailyMissions(Account& account) {
// The name is pasted into three field names: WatchAD gives Achievement_Daily_WatchAD_Success,
// _Count and _Reward.
#define QELVO_RESET_DAILY(name)                         \
    account.Achievement_Daily_##name##_Success = false; \
    account.Achievement_Daily_##name##_Count = 0;       \
    account.Achievement_Daily_##name##_Reward = false;
    QELVO_RESET_DAILY(AllClear)
    QELVO_RESET_DAILY(StageStart)
    QELVO_RESET_DAILY(ClassicStart)
    QELVO_RESET_DAILY(Ball100Start)
    QELVO_RESET_DAILY(WatchAD)
#undef QELVO_RESET_DAILY
}
