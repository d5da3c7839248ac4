// The desktop reminders' settings: values out of range fall back to the defaults with a log line.

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/settings/Settings.h"
#include "services/notifications/desktop/DesktopNotifications.h"

namespace {

TEST(DesktopNotificationsConfig, UnsafeOrOutOfRangeValuesFallBack) {
    settings::Settings source;
    source.Set("notifications.scheduleFileName", "../../etc/reminders.json");
    source.Set("notifications.missedReminderMaxHours", -3);
    source.Set("notifications.desktop", false);
    logging::Capture log;
    const DesktopNotifications::Config config = DesktopNotifications::Config::FromSettings(source);
    EXPECT_EQ(config.scheduleFileName, "reminders.json");
    EXPECT_EQ(config.missedReminderMaxHours, 24);
    EXPECT_FALSE(config.desktop);
    EXPECT_EQ(log.Lines().size(), 2u);
}

}  // namespace
