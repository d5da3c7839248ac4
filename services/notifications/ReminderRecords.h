#pragma once
// Where the profile keeps each of the 13 reminders, and how far from now each is scheduled:
// written by PushMgr, read by the per-frame reminder expiry.

#include <array>
#include <cstdint>

#include "core/profile/Account.h"
#include "core/time/DateTime.h"

namespace reminders {

constexpr int kCount = 13;

// Reminder n's record: scheduled or not, the device's notification id, when it fires.
struct ReminderFields {
    bool Account::*scheduled;
    int Account::*notificationId;
    DateTime Account::*firesAt;
};

// clang-format off
#define QELVO_REMINDER(n) ReminderFields{&Account::m_notipush_on##n, &Account::m_noti_##n, &Account::m_noti_##n##_time}
inline constexpr std::array<ReminderFields, kCount> kRecords{{
    QELVO_REMINDER(1), QELVO_REMINDER(2), QELVO_REMINDER(3), QELVO_REMINDER(4), QELVO_REMINDER(5),
    QELVO_REMINDER(6), QELVO_REMINDER(7), QELVO_REMINDER(8), QELVO_REMINDER(9), QELVO_REMINDER(10),
    QELVO_REMINDER(11), QELVO_REMINDER(12), QELVO_REMINDER(13),
}};
// clang-format on
#undef QELVO_REMINDER

constexpr std::int64_t kTicksPerHour = 3600 * DateTime::TicksPerSecond;

// Reminder n (1-based) fires kDelays[n - 1] after it was scheduled: a day, then ever longer gaps.
inline constexpr std::array<std::int64_t, kCount> kDelays{
    24 * kTicksPerHour,        3 * DateTime::TicksPerDay,  5 * DateTime::TicksPerDay,  7 * DateTime::TicksPerDay,
    10 * DateTime::TicksPerDay, 13 * DateTime::TicksPerDay, 16 * DateTime::TicksPerDay, 20 * DateTime::TicksPerDay,
    25 * DateTime::TicksPerDay, 30 * DateTime::TicksPerDay, 35 * DateTime::TicksPerDay, 40 * DateTime::TicksPerDay,
    50 * DateTime::TicksPerDay,
};

}  // namespace reminders
