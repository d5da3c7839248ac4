/*
 * Withdraws scheduled reminders whose firing time is too near, walking the shared record table
 * through member pointers.
 */
#include "services/upkeep/ReminderExpiry.h"

#include "core/profile/Account.h"
#include "platform/log/Log.h"
#include "services/notifications/LocalNotifications.h"
#include "services/notifications/ReminderRecords.h"

namespace {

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
    for (const reminders::ReminderFields& reminder : reminders::kRecords) {
        if (!(account.*reminder.scheduled)) continue;
        const std::int64_t ticksLeft = (account.*reminder.firesAt).Ticks() - now.Ticks();
        // Overdue reminders have negative ticks and go too; one exactly 10 s away stays until a
        // later frame.
        if (ticksLeft >= kLeadTicks) continue;
        Cancel(account.*reminder.notificationId);
        // Cleared even without a notification service, so later frames skip this reminder.
        account.*reminder.scheduled = false;
    }
}
