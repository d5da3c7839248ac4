/*
 * Runs the day state (attendance, next bonus, first play, alarm switch) on an in-memory preference
 * store with a clock and time zone the tests can set. A second GlobalVariables over the same store
 * stands for a later start of the app: what the first object wrote is what the second must read
 * back in Initialize. Several tests also call methods before Initialize to fix what works by then
 * and what does not.
 */
#include <gtest/gtest.h>

#include "core/time/GlobalVariables.h"
#include "platform/prefs/MemoryPreferenceStore.h"

namespace {

constexpr std::int64_t ticksPerHour = DateTime::TicksPerSecond * 3600;

// The result of FromParts is dereferenced without a check, so the parts must form a real date and
// time.
DateTime Local(int year, int month, int day, int hour, int minute) {
    return *DateTime::FromParts(year, month, day, hour, minute, 0, DateTimeKind::Local);
}

// A device: its preference store, its local clock and its time zone (hours east of UTC).
class DayStateTest : public ::testing::Test {
protected:
    // The zone callback reads zoneHours at each call, so a test moves the device to another zone
    // by assigning the field, with no second SetZone.
    void SetUp() override {
        prefs::SetCurrent(&store);
        DateTime::SetZone([this](std::int64_t) { return zoneHours * ticksPerHour; });
    }
    // The callback holds a pointer to this fixture and the store is its member, so both are taken
    // out before the fixture is destroyed; later tests in the same process would otherwise reach a
    // dead object.
    void TearDown() override {
        DateTime::SetZone({});
        prefs::SetCurrent(nullptr);
    }
    // The clock lambda reads `now` when it is called, not when the object is made, so a later
    // change of the field is seen. The returned object must not outlive the fixture.
    GlobalVariables NewRun() {
        return GlobalVariables([this] { return now; });
    }

    prefs::MemoryPreferenceStore store;
    DateTime now = Local(2024, 3, 10, 12, 0);
    int zoneHours = 0;
};

}  // namespace

TEST_F(DayStateTest, FirstPlayOnlyOnTheFirstRunAndDefaults) {
    GlobalVariables first = NewRun();
    EXPECT_FALSE(first.IsFirstPlay());
    EXPECT_TRUE(first.IsAlarmOn());
    first.Initialize();
    EXPECT_TRUE(first.IsInitialized());
    EXPECT_TRUE(first.IsFirstPlay());
    EXPECT_EQ(first.GetAttendanceCount(), 0);
    EXPECT_EQ(first.GetLastAttendanceDate().Ticks(), 0);
    EXPECT_EQ(first.GetNextBonusDate().Ticks(), 0);
    // The default passed here is 1, so reading 0 proves that Initialize stored the key; that
    // stored 0 is what makes the second run no first play.
    EXPECT_EQ(store.GetInt("FirstPlay", 1), 0);

    GlobalVariables second = NewRun();
    second.Initialize();
    EXPECT_FALSE(second.IsFirstPlay());
}

TEST_F(DayStateTest, AttendanceCountsOncePerCalendarDay) {
    GlobalVariables day = NewRun();
    day.Initialize();
    struct Step {
        DateTime time;
        bool counts;
        int countAfter;
    };
    // The steps share one object, so each expected count builds on the step before. The calendar
    // day decides, not the hours passed: 23:59 on the 10th adds nothing to 08:00, while 00:01 on
    // the 11th does. The 10th, 11th and 14th make 3.
    const Step steps[] = {
        {Local(2024, 3, 10, 8, 0), true, 1},
        {Local(2024, 3, 10, 23, 59), false, 1},  // same day, later hour
        {Local(2024, 3, 11, 0, 1), true, 2},     // two minutes later, past midnight
        {Local(2024, 3, 11, 0, 2), false, 2},
        {Local(2024, 3, 9, 23, 0), false, 2},    // a clock set back never counts or moves the date back
        {Local(2024, 3, 14, 6, 0), true, 3},
    };
    for (const auto& step : steps) {
        EXPECT_EQ(day.SetAttendance(step.time), step.counts) << step.time.ToDateText();
        EXPECT_EQ(day.GetAttendanceCount(), step.countAfter) << step.time.ToDateText();
    }
    EXPECT_EQ(day.GetLastAttendanceDate(), Local(2024, 3, 14, 6, 0));
    EXPECT_EQ(store.GetInt("AttendanceCount"), 3);

    GlobalVariables nextRun = NewRun();
    nextRun.Initialize();
    EXPECT_EQ(nextRun.GetAttendanceCount(), 3);
    EXPECT_EQ(nextRun.GetLastAttendanceDate(), Local(2024, 3, 14, 6, 0));
}

TEST_F(DayStateTest, AttendanceBeforeInitializeCountsAndIsReadBack) {
    GlobalVariables early = NewRun();
    EXPECT_TRUE(early.SetAttendance(now));
    EXPECT_EQ(early.GetAttendanceCount(), 1);
    EXPECT_TRUE(store.HasKey("AttendanceCount"));
    EXPECT_TRUE(store.HasKey("LastAttendanceDate"));

    GlobalVariables later = NewRun();
    later.Initialize();
    EXPECT_EQ(later.GetAttendanceCount(), 1);
    EXPECT_EQ(later.GetLastAttendanceDate(), now);
    // The stored time is 12:00 on the 10th, so 23:59 on that date is still the same day although
    // almost twelve hours have passed.
    EXPECT_FALSE(later.CheckAttendance(Local(2024, 3, 10, 23, 59)));
}

TEST_F(DayStateTest, StoredLocalTimesFollowTheDeviceIntoANewTimeZone) {
    // 23:30 in London is 08:30 the next morning in Seoul: half an hour later is not a new day there.
    zoneHours = 0;
    GlobalVariables london = NewRun();
    london.Initialize();
    ASSERT_TRUE(london.SetAttendance(Local(2024, 3, 10, 23, 30)));
    ASSERT_TRUE(london.SetNextBonus(Local(2024, 3, 11, 23, 30)));

    zoneHours = 9;
    GlobalVariables seoul = NewRun();
    seoul.Initialize();
    EXPECT_EQ(seoul.GetLastAttendanceDate(), Local(2024, 3, 11, 8, 30));
    EXPECT_EQ(seoul.GetLastAttendanceDate().Kind(), DateTimeKind::Local);
    // The stored attendance now reads 08:30 on the 11th, so 09:00 is the same day. Had it stayed
    // 23:30 on the 10th, this call would have counted a second attendance.
    EXPECT_FALSE(seoul.SetAttendance(Local(2024, 3, 11, 9, 0)));
    EXPECT_TRUE(seoul.SetAttendance(Local(2024, 3, 12, 0, 1)));
    EXPECT_EQ(seoul.GetNextBonusDate(), Local(2024, 3, 12, 8, 30));
    // The comparison is strict: at exactly 08:30 the bonus is not yet due, one minute later it is.
    EXPECT_FALSE(seoul.CheckNextBonus(Local(2024, 3, 12, 8, 30)));
    EXPECT_TRUE(seoul.CheckNextBonus(Local(2024, 3, 12, 8, 31)));

    // A time without a zone (a restored cloud snapshot's) is kept as it reads.
    const auto unzoned = *DateTime::FromParts(2024, 3, 20, 10, 0, 0, DateTimeKind::Unspecified);
    ASSERT_TRUE(seoul.SetAttendance(unzoned));
    zoneHours = -5;
    GlobalVariables newYork = NewRun();
    newYork.Initialize();
    // With the zone moved from +9 to -5 a Local time would have shifted by fourteen hours; the
    // unzoned one still reads 10:00 on the 20th.
    EXPECT_EQ(newYork.GetLastAttendanceDate(), unzoned);
}

TEST_F(DayStateTest, NextBonusOnlyMovesForward) {
    GlobalVariables day = NewRun();
    day.Initialize();
    const DateTime due = Local(2024, 3, 11, 12, 0);
    EXPECT_TRUE(day.CheckNextBonus(now));  // never taken: any time is past it
    EXPECT_TRUE(day.SetNextBonus(due));
    // Comparing the write count before and after shows that a refused date, equal or earlier, does
    // not touch the store at all, which the unchanged value alone would not prove.
    const int writes = store.WriteCount();
    EXPECT_FALSE(day.SetNextBonus(due));
    EXPECT_FALSE(day.SetNextBonus(Local(2024, 3, 11, 11, 59)));
    EXPECT_EQ(store.WriteCount(), writes);
    EXPECT_EQ(day.GetNextBonusDate(), due);
    EXPECT_FALSE(day.CheckNextBonus(Local(2024, 3, 11, 11, 59)));
    EXPECT_TRUE(day.CheckNextBonus(due.AddTicks(1)));
}

TEST_F(DayStateTest, AlarmSwitchOnlyAfterInitialize) {
    GlobalVariables day = NewRun();
    // Before Initialize the switch changes neither the flag in memory nor the store.
    day.AlarmOff();
    EXPECT_TRUE(day.IsAlarmOn());
    EXPECT_FALSE(store.HasKey("AlarmOn"));
    day.Initialize();
    day.AlarmOff();
    EXPECT_FALSE(day.IsAlarmOn());
    // Default and expected value differ here and in the check for 1 below, so a missing key cannot
    // pass for a stored one.
    EXPECT_EQ(store.GetInt("AlarmOn", 1), 0);

    GlobalVariables nextRun = NewRun();
    nextRun.Initialize();
    EXPECT_FALSE(nextRun.IsAlarmOn());
    nextRun.AlarmOn();
    EXPECT_EQ(store.GetInt("AlarmOn", 0), 1);
}

TEST_F(DayStateTest, EstimatedServerTimeIsTheLocalClock) {
    GlobalVariables day = NewRun();
    EXPECT_EQ(day.GetEstimatedServerTime(), now);
    // Only the fixture's clock moves, with no call on the object, so the time must be read again
    // at each request and not kept.
    now = now.AddDays(1);
    EXPECT_EQ(day.GetEstimatedServerTime(), now);
    day.SetLastLevel(42);
    EXPECT_EQ(day.GetLastLevel(), 42);
}
