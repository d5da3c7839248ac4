// Attendance and the daily-mission reset on a lobby visit, over a device clock that crosses
// midnight, the two changes of summer time and a clock set back; and a fresh profile's first visit,
// which keeps the missions its first stage counted.

#include <string>

#include "tests/ui/lobbyrewards/LobbyRewardsFixture.h"

namespace {

using namespace lobby_rewards_testing;

// Checks when a lobby visit counts as a new day, by moving a fake device clock between visits and
// then reading the profile, the day state and the save counter. Each test places the clock and
// fills the mission counters before the visit it judges, because counters already at zero would
// look the same whether or not a reset ran. The account, store and day state carry over between
// table rows, so a row sets its own start and compares counts as differences.
class DailyResetTest : public LobbyRewardsTest {
protected:
    void PlayedSomeMissions() {
        account->Achievement_Daily_StageStart_Count = 3;
        account->Achievement_Daily_StageStart_Success = true;
        account->Achievement_Daily_WatchAD_Count = 2;
    }
    bool MissionsKept() const {
        return account->Achievement_Daily_StageStart_Count == 3 && account->Achievement_Daily_StageStart_Success &&
               account->Achievement_Daily_WatchAD_Count == 2;
    }
    // Not the negation of MissionsKept: if just some of the three fields were cleared, both would
    // return false, so checking both catches a partial reset.
    bool MissionsReset() const {
        return account->Achievement_Daily_StageStart_Count == 0 && !account->Achievement_Daily_StageStart_Success &&
               account->Achievement_Daily_WatchAD_Count == 0;
    }
};

TEST_F(DailyResetTest, AVisitOnALaterCalendarDayResetsTheDailyMissionsOnce) {
    struct Row {
        const char* name;
        DateTime lastAttendance;  // local
        double realHoursLater;    // on the device's UTC clock
        bool resets;
    };
    const Row rows[] = {
        {"a second past midnight", LocalTime(2027, 1, 10, 23, 59, 59), 1.0 / 3600, true},
        {"later the same day", LocalTime(2027, 1, 11, 0, 0, 0), 23.9, false},
        // 28 March has 23 hours: 23 real hours after 00:30 it is 00:30 of the next day.
        {"the 23-hour day, before its end", LocalTime(2027, 3, 28, 0, 30), 22.0, false},
        {"the 23-hour day, after its end", LocalTime(2027, 3, 28, 0, 30), 23.0, true},
        // 31 October has 25 hours: 24 real hours after 00:30 it is still 23:30 of that day.
        {"the 25-hour day, 24 hours on", LocalTime(2027, 10, 31, 0, 30), 24.0, false},
        {"the 25-hour day, after its end", LocalTime(2027, 10, 31, 0, 30), 25.0, true},
        {"the clock set back a day", LocalTime(2027, 1, 11, 10, 0), -24.0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AttendedAt(row.lastAttendance);
        const int countBefore = days.GetAttendanceCount();
        // The clock starts at the attendance itself, so realHoursLater counts from it in UTC: 28
        // March 00:30 is 23:30 UTC on the 27th, and 23 hours later 22:30 UTC on the 28th reads
        // 00:30 on the 29th at UTC+2.
        device.SetLocal(row.lastAttendance.Year(), row.lastAttendance.Month(), row.lastAttendance.Day(),
                        row.lastAttendance.Hour(), row.lastAttendance.Minute(), row.lastAttendance.Second());
        device.AdvanceHours(row.realHoursLater);
        PlayedSomeMissions();
        const int savesBefore = store.profileSaves;
        missionsShown = 0;

        Visit();
        EXPECT_EQ(MissionsReset(), row.resets);
        EXPECT_EQ(MissionsKept(), !row.resets);
        EXPECT_EQ(missionsShown, row.resets ? 1 : 0);
        // A visit that starts no new day must not write the profile at all.
        EXPECT_EQ(store.profileSaves - savesBefore, row.resets ? 1 : 0);
        EXPECT_EQ(days.GetAttendanceCount() - countBefore, row.resets ? 1 : 0);

        // A second visit on that calendar day resets nothing.
        PlayedSomeMissions();
        // One minute stays within the day in each row; the tightest is 23.9 hours after midnight,
        // 23:54, which leaves six minutes.
        device.AdvanceSeconds(60);
        Visit();
        EXPECT_TRUE(MissionsKept());
    }
}

TEST_F(DailyResetTest, AClockSetBackAndForwardAgainResetsNothingOnTheDayCounted) {
    AttendedAt(LocalTime(2027, 1, 10, 9, 0));
    device.SetLocal(2027, 1, 11, 9, 0);
    Visit();
    const int count = days.GetAttendanceCount();
    PlayedSomeMissions();
    // A visit dated before the recorded day must leave that date alone. Were 5 January stored
    // here, the return to the 11th would look like a later day and count it twice.
    device.SetLocal(2027, 1, 5, 9, 0);
    Visit();
    device.SetLocal(2027, 1, 11, 21, 0);
    Visit();
    EXPECT_TRUE(MissionsKept());
    EXPECT_EQ(days.GetAttendanceCount(), count);
    EXPECT_EQ(days.GetLastAttendanceDate().Date(), LocalTime(2027, 1, 11, 0, 0));
}

TEST_F(DailyResetTest, AFreshProfilesFirstVisitRecordsTheDayAndKeepsItsFirstStagesMissions) {
    struct Row {
        const char* name;
        bool firstAttendance;
        bool attendedYesterday;
    };
    const Row rows[] = {
        {"the fresh profile's flag still set", true, true},
        {"no attendance ever recorded", false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        store.DeleteKey(GlobalVariables::lastAttendanceDateKey);
        store.DeleteKey(GlobalVariables::attendanceCountKey);
        // Assigned in place, since the fixture gave the address of this object to LobbyRewards and
        // PushMgr.
        days = GlobalVariables();
        if (row.attendedYesterday) AttendedAt(LocalTime(2027, 1, 10, 12, 0));
        device.SetLocal(2027, 1, 11, 10, 0);
        // In the first row yesterday's attendance alone would call for a reset, so the flag has to
        // win over the date.
        account->m_firstAttendance = row.firstAttendance;
        PlayedSomeMissions();
        const int savesBefore = store.profileSaves;

        Visit();
        EXPECT_TRUE(MissionsKept());
        EXPECT_FALSE(account->m_firstAttendance);
        // Exact equality holds because the fake clock stands still while Visit() runs its frames.
        EXPECT_EQ(days.GetLastAttendanceDate(), device.Local()) << "the day is recorded";
        EXPECT_EQ(store.profileSaves - savesBefore, 1) << "the cleared flag and the day are kept";
        device.AdvanceSeconds(60);
        Visit();
        EXPECT_TRUE(MissionsKept()) << "a second visit that day";

        // The next calendar day is an ordinary new day.
        device.AdvanceHours(24);
        Visit();
        EXPECT_TRUE(MissionsReset());
    }
}

}  // namespace
