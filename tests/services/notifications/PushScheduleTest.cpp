// The reminder schedule: what is withdrawn, what is scheduled with which delays and texts, and what
// the profile records, by notification switch, OS API level and whether the next bonus moves.

#include <gtest/gtest.h>

#include <string>

#include "core/profile/Account.h"
#include "core/time/GlobalVariables.h"
#include "platform/device/DesktopDevice.h"
#include "platform/engine/testing/TestEngine.h"
#include "platform/log/Log.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/settings/Settings.h"
#include "platform/text/Localization.h"
#include "services/notifications/LocalNotifications.h"
#include "services/notifications/PushMgr.h"
#include "services/notifications/ReminderRecords.h"

namespace {

// Drives PushMgr::SendPush_GetFreeBox against a fake world and reads the result in three places:
// the recorded notifications, the reminder fields of the Account profile and the calendar's next
// bonus date. The fixture installs its store, clock, recorder, device, texts and calendar as
// process-wide current objects, so the code under test finds them without being passed any. Tests
// steer it through `now`, the API level, the alarm switch and the language. A send withdraws the
// old schedule first, then schedules up to 13 reminders counted from the current time.
constexpr std::int64_t kHour = 3600 * DateTime::TicksPerSecond;
constexpr std::int64_t kDay = DateTime::TicksPerDay;

// The installed globals point into this object. They are set in the constructor body, when every
// member exists, and cleared in the destructor body, before any member is destroyed.
class PushScheduleTest : public ::testing::Test {
protected:
    PushScheduleTest() {
        prefs::SetCurrent(&store);
        // The clock reads `now` at each call, so assigning to `now` moves time for the code under
        // test.
        DateTime::SetClock([this] { return now; });
        LocalNotifications::Install(&notifications);
        device::SetCurrent(&device);
        text::SetCurrentLocalization(&texts);
        // The JP cell of pushmsg is empty; the JP row of the title test depends on that.
        texts.LoadText(
            "KEY\tUS\tKR\tJP\n"
            "pushmsg\tYour bonus is ready\t보너스가 준비되었습니다\t\n");
        calendar.Initialize();
        PushMgr::UseCalendar(&calendar);
    }
    // Uninstalls in the reverse order of the constructor.
    ~PushScheduleTest() override {
        PushMgr::UseCalendar(nullptr);
        text::SetCurrentLocalization(nullptr);
        device::SetCurrent(nullptr);
        LocalNotifications::Install(nullptr);
        DateTime::SetClock({});
        prefs::SetCurrent(nullptr);
    }

    void SetApiLevel(int level) { configuration.Set("desktop.apiLevel", level); }

    engine::testing::TestEngine world;
    prefs::MemoryPreferenceStore store;
    RecordingLocalNotifications notifications;
    settings::Settings configuration;
    // Takes the address of `configuration`, so it must be declared after it.
    device::DesktopDevice device{&configuration};
    text::Localization texts;
    DateTime now = DateTime::FromParts(2025, 3, 14, 15, 9, 26, DateTimeKind::Local).value();
    // Shares `now` with the global clock, so bonus dates and reminder times are measured from the
    // same instant.
    GlobalVariables calendar{[this] { return now; }};
};

TEST_F(PushScheduleTest, ScheduleBySwitchApiLevelAndBonusMove) {
    struct Row {
        const char* name;
        bool alarmOn;
        bool changetime;
        int apiLevel;
        int sends;
    };
    const Row rows[] = {
        {"switch on, API 19, bonus moves", true, true, 19, 13},
        {"switch on, API 34, bonus stays", true, false, 34, 13},
        {"switch on, API 18: only the first", true, false, 18, 1},
        {"switch on, API 18, bonus moves", true, true, 18, 1},
        {"switch off: only the withdrawal", false, false, 19, 0},
        {"switch off still moves the bonus", false, true, 19, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh recorder for each row, so its counts start at zero. It hides the fixture's
        // member of the same name inside the loop.
        RecordingLocalNotifications device;
        LocalNotifications::Install(&device);
        Account& account = *Account::Instance();
        // The records hold pointers to Account members, hence `account.*record`. Without this
        // reset, the 13 flags set by the first row would still be true when the API 18 row expects
        // only one. firesAt is not reset and is therefore checked only for reminders that were
        // sent.
        for (const reminders::ReminderFields& record : reminders::kRecords) {
            account.*record.scheduled = false;
            account.*record.notificationId = 0;
        }
        if (row.alarmOn) {
            calendar.AlarmOn();
        } else {
            calendar.AlarmOff();
        }
        SetApiLevel(row.apiLevel);
        // Read afresh in each row, because an earlier row may have moved the date.
        const DateTime bonusBefore = calendar.GetNextBonusDate();

        PushMgr::Instance()->SendPush_GetFreeBox(row.changetime);

        EXPECT_EQ(device.CancelAllCount(), 1);
        // Fatal on a mismatch, since the loop below indexes Scheduled() up to row.sends.
        ASSERT_EQ(static_cast<int>(device.Scheduled().size()), row.sends);
        EXPECT_EQ(calendar.GetNextBonusDate(), row.changetime ? now.AddTicks(24 * kHour) : bonusBefore);
        for (int k = 0; k < reminders::kCount; ++k) {
            const reminders::ReminderFields& record = reminders::kRecords[static_cast<std::size_t>(k)];
            // Reminder k belongs to record k. With sends = 1, k = 0 must be fully recorded and k =
            // 1 to 12 must stay untouched.
            if (k < row.sends) {
                const LocalNotification& sent = device.Scheduled()[static_cast<std::size_t>(k)];
                EXPECT_EQ(sent.firesAt, now.AddTicks(reminders::kDelays[static_cast<std::size_t>(k)])) << k + 1;
                EXPECT_TRUE(account.*record.scheduled) << k + 1;
                EXPECT_EQ(account.*record.notificationId, sent.id) << k + 1;
                EXPECT_EQ(account.*record.firesAt, sent.firesAt) << k + 1;
            } else {
                EXPECT_FALSE(account.*record.scheduled) << k + 1;
                EXPECT_EQ(account.*record.notificationId, 0) << k + 1;
            }
        }
        // Puts the fixture's recorder back before the row's own goes out of scope, so the global
        // never points at a destroyed object.
        LocalNotifications::Install(&notifications);
    }
}

// Pins the delays as literal values, whereas the table test compares with reminders::kDelays
// itself. Each delay counts from `now`, not from the reminder before: the second falls on day 3,
// not day 1 + 3.
TEST_F(PushScheduleTest, DelaysGrowFromADayToFiftyDays) {
    PushMgr::Instance()->SendPush_GetFreeBox(false);
    const std::int64_t expected[] = {24 * kHour, 3 * kDay,  5 * kDay,  7 * kDay,  10 * kDay, 13 * kDay, 16 * kDay,
                                     20 * kDay,  25 * kDay, 30 * kDay, 35 * kDay, 40 * kDay, 50 * kDay};
    ASSERT_EQ(notifications.Scheduled().size(), 13u);
    for (std::size_t k = 0; k < 13; ++k) {
        EXPECT_EQ(notifications.Scheduled()[k].firesAt.Ticks() - now.Ticks(), expected[k]) << k + 1;
    }
}

TEST_F(PushScheduleTest, ClaimingTwiceReschedulesFromTheSecondClaim) {
    PushMgr::Instance()->SendPush_GetFreeBox(true);
    const DateTime first = now;
    // The second claim comes at 15 March 21:09:26, six hours after the first claim's 24-hour
    // reminder was due. The new first reminder and the next bonus both fall on 16 March 21:09:26.
    now = now.AddTicks(30 * kHour);
    PushMgr::Instance()->SendPush_GetFreeBox(true);

    EXPECT_EQ(notifications.CancelAllCount(), 2);
    // 13 and not 26: the second claim withdrew what the first had left.
    ASSERT_EQ(notifications.Pending().size(), 13u);
    EXPECT_EQ(notifications.Pending().front().firesAt, now.AddTicks(24 * kHour));
    EXPECT_EQ(Account::Instance()->m_noti_13_time, now.AddTicks(50 * kDay));
    EXPECT_NE(Account::Instance()->m_noti_1_time, first.AddTicks(24 * kHour));
    EXPECT_EQ(calendar.GetNextBonusDate(), now.AddTicks(24 * kHour));
}

TEST_F(PushScheduleTest, TitleByLanguageAndLocalisedTextAndLook) {
    struct Row {
        const char* language;
        const char* title;
        const char* text;
    };
    const Row rows[] = {
        {"KR", "켈보", "보너스가 준비되었습니다"},
        {"JP", "Qelvo", "Your bonus is ready"},  // no Japanese text: the US one
        {"US", "Qelvo", "Your bonus is ready"},
    };
    for (const Row& row : rows) {
        texts.SetLanguage(row.language);
        PushMgr::Instance()->SendPush_GetFreeBox(false);
        // Each send withdraws the previous language's reminders, so the front one carries the
        // current language.
        const LocalNotification& sent = notifications.Pending().front();
        EXPECT_EQ(sent.title, row.title) << row.language;
        EXPECT_EQ(sent.text, row.text) << row.language;
    }
    // The look is checked on the last reminder of the US pass, while the titles and texts above
    // were checked on the first.
    const NotificationLook& look = notifications.Pending().back().look;
    EXPECT_FLOAT_EQ(look.smallIconColor[0], 214.0f / 255.0f);
    EXPECT_FLOAT_EQ(look.smallIconColor[1], 143.0f / 255.0f);
    EXPECT_FLOAT_EQ(look.smallIconColor[2], 60.0f / 255.0f);
    EXPECT_FLOAT_EQ(look.smallIconColor[3], 1.0f);
    EXPECT_EQ(look.smallIcon, "Push");
    EXPECT_TRUE(look.sound && look.vibrate && look.light && look.inexact);
    EXPECT_FALSE(look.multiline);
}

// The withdrawal does not depend on the calendar: the count is 1 although nothing new is
// scheduled, and the missing calendar is logged.
TEST_F(PushScheduleTest, WithoutCalendarNothingIsScheduledAndTheOldScheduleStillGoes) {
    PushMgr::UseCalendar(nullptr);
    logging::Capture log;
    PushMgr::Instance()->SendPush_GetFreeBox(true);
    EXPECT_EQ(notifications.CancelAllCount(), 1);
    EXPECT_TRUE(notifications.Scheduled().empty());
    EXPECT_TRUE(log.Contains("no calendar"));
}

}  // namespace
