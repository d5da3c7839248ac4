/*
 * Checks how upkeep's frame call expires scheduled reminders. A reminder is a flag, a notification
 * id and a due time on the profile; once less than ten seconds remain, the frame cancels the id on
 * the notification service and clears the flag. Tests place due times relative to the movable
 * clock.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/services/upkeep/UpkeepFixture.h"

namespace {

class ReminderExpiryTest : public UpkeepTest {
protected:
    DateTime In(double seconds) const {
        // Rounds to the nearest tick, because a product such as 9.99 times the tick rate may fall
        // just short of a whole number.
        return now.AddTicks(std::llround(seconds * static_cast<double>(DateTime::TicksPerSecond)));
    }
};

TEST_F(ReminderExpiryTest, AReminderDueWithinTenSecondsIsCancelledInTheSameFrame) {
    struct Row {
        double secondsAhead;
        bool cancelled;
    };
    // The limit is strict: 9.99 s is cancelled and exactly 10 s is not. A time already past counts
    // as due.
    const Row rows[] = {{8.0, true}, {9.99, true}, {10.0, false}, {11.0, false}, {-3600.0, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.secondsAhead);
        RecordingLocalNotifications device;
        LocalNotifications::Install(&device);
        account.m_notipush_on4 = true;
        account.m_noti_4 = 404;
        account.m_noti_4_time = In(row.secondsAhead);
        upkeep.OnFrame();
        EXPECT_EQ(account.m_notipush_on4, !row.cancelled);
        EXPECT_EQ(device.Cancelled(), row.cancelled ? std::vector<int>{404} : std::vector<int>{});
    }
}

TEST_F(ReminderExpiryTest, EachOfTheThirteenRemindersIsItsOwn) {
// clang-format off
#define QELVO_SCHEDULE(n)                \
    account.m_notipush_on##n = true;     \
    account.m_noti_##n = 100 + n;        \
    account.m_noti_##n##_time = In(n);
    // Reminder n gets id 100 + n and is due n seconds ahead, so a mix-up between two reminders
    // shows in the cancelled ids.
    QELVO_SCHEDULE(1) QELVO_SCHEDULE(2) QELVO_SCHEDULE(3) QELVO_SCHEDULE(4) QELVO_SCHEDULE(5)
    QELVO_SCHEDULE(6) QELVO_SCHEDULE(7) QELVO_SCHEDULE(8) QELVO_SCHEDULE(9) QELVO_SCHEDULE(10)
    QELVO_SCHEDULE(11) QELVO_SCHEDULE(12) QELVO_SCHEDULE(13)
#undef QELVO_SCHEDULE
    // clang-format on
    // Reminders 10..13 are 10 s or more ahead; one that is not scheduled is left alone however due.
    account.m_notipush_on2 = false;
    upkeep.OnFrame();
    EXPECT_EQ(notifications.Cancelled(), (std::vector<int>{101, 103, 104, 105, 106, 107, 108, 109}));
    EXPECT_FALSE(account.m_notipush_on9);
    EXPECT_TRUE(account.m_notipush_on10);
    EXPECT_TRUE(account.m_notipush_on13);

    // 2.5 s later reminders 10..12 are due; 13 is still 10.5 s ahead.
    now = In(2.5);
    upkeep.OnFrame();
    // The list is cumulative: 110 to 112 are added with 7.5 to 9.5 s left, and the earlier ids do
    // not repeat because their flags are off.
    EXPECT_EQ(notifications.Cancelled(),
              (std::vector<int>{101, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112}));
    EXPECT_TRUE(account.m_notipush_on13);
}

TEST_F(ReminderExpiryTest, WithoutANotificationServiceTheFlagStillClears) {
    // No service means nothing to cancel, but the profile must still stop treating the reminder as
    // scheduled.
    LocalNotifications::Install(nullptr);
    account.m_notipush_on1 = true;
    account.m_noti_1_time = In(1);
    upkeep.OnFrame();
    EXPECT_FALSE(account.m_notipush_on1);
}

}  // namespace
