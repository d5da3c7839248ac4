#include "services/upkeep/ReminderExpiry.h"

#include <array>

#include "core/profile/Account.h"
#include "platform/log/Log.h"
#include "services/notifications/LocalNotifications.h"

namespace {

// Where the profile keeps reminder n: scheduled or not, the device's notification id, when it fires.
struct ReminderFields {
    bool Account::*scheduled;
    int Account::*notificationId;
    DateTime Account::*firesAt;
};

// clang-format off
#define QELVO_REMINDER(n) ReminderFields{&Account::m_notipush_on##n, &Account::m_noti_##n, &Account::m_noti_##n##_time}
constexpr std::array<ReminderFields, ReminderExpiry::kReminderCount> reminders{{
    QELVO_REMINDER(1), QELVO_REMINDER(2), QELVO_REMINDER(3), QELVO_REMINDER(4), QELVO_REMINDER(5),
    QELVO_REMINDER(6), QELVO_REMINDER(7), QELVO_REMINDER(8), QELVO_REMINDER(9), QELVO_REMINDER(10),
    QELVO_REMINDER(11), QELVO_REMINDER(12), QELVO_REMINDER(13),
}};
// clang-format on
#undef QELVO_REMINDER

void Cancel(int notificationId) {
    if (LocalNotifications* notifications = LocalNotifications::Installed()) {
        notifications->Cancel(notificationId);
    } else {
        logging::WriteOnce(logging::Level::Info,
                           "ReminderExpiry: no notification service is installed; nothing to cancel");
    }
}

}  // namespace

void ReminderExpiry::Expire(Account& account, DateTime now) {
    for (const ReminderFields& reminder : reminders) {
        if (!(account.*reminder.scheduled)) continue;
        const std::int64_t ticksLeft = (account.*reminder.firesAt).Ticks() - now.Ticks();
        if (ticksLeft >= kLeadTicks) continue;
        Cancel(account.*reminder.notificationId);
        account.*reminder.scheduled = false;
    }
}
