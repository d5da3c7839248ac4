/*
 * Rebuilds the game's reminder schedule from scratch and notes each reminder in the account.
 * SendPush_GetFreeBox asks the installed calendar whether reminders are on, but withdraws the old
 * schedule whatever the answer. Each new reminder then goes through SendWithAppIcon2 to the
 * installed notification service, and the id that comes back is stored in the account with the due
 * time.
 */
#include "services/notifications/PushMgr.h"

#include "core/profile/Account.h"
#include "core/time/GlobalVariables.h"
#include "platform/device/DeviceFacilities.h"
#include "platform/log/Log.h"
#include "platform/text/Localization.h"
#include "services/notifications/ReminderRecords.h"

namespace {

// Shared by every PushMgr, so it outlasts the scene each one is made for.
GlobalVariables* installedCalendar = nullptr;

// The game's orange, (214, 143, 60) at full alpha.
constexpr float kSmallIconColor[4] = {0.8392157f, 0.56078434f, 0.23529412f, 1.0f};

}  // namespace

void PushMgr::UseCalendar(GlobalVariables* calendar) { installedCalendar = calendar; }

std::string PushMgr::TitleFor(std::string_view language) {
    return std::string(language == "KR" ? kKoreanTitle : kTitle);
}

void PushMgr::SendPush_GetFreeBox(bool changetime) {
    GlobalVariables* calendar = installedCalendar;
    if (calendar == nullptr) {
        // Without the calendar the player's notification switch is unknown: schedule nothing rather
        // than remind a player who switched reminders off.
        logging::WriteOnce(logging::Level::Warning, "PushMgr > no calendar installed; reminders are not scheduled");
    }
    // Done before the switch is looked at, so the next bonus moves even for a player with
    // reminders off.
    if (changetime && calendar != nullptr) calendar->SetNextBonus(DateTime::Now().AddTicks(reminders::kDelays[0]));

    LocalNotifications* notifications = LocalNotifications::Installed();
    // Comes before the early return, so a run with reminders off still clears those waiting, and
    // before the loop, whose new reminders it would otherwise withdraw.
    if (notifications != nullptr) notifications->CancelAll();
    CancelAllNotification_IOS();
    if (calendar == nullptr || !calendar->IsAlarmOn()) return;

    const text::Localization& texts = text::CurrentLocalization();
    const std::string title = TitleFor(texts.Language());
    const std::string message = texts.Get(kTextKey);
    const int apiLevel = device::Current().ApiLevel();
    // API level 18 gives one reminder, a day from now; 19 gives all 13.
    const int count = apiLevel < kFullScheduleApiLevel ? 1 : reminders::kCount;

    Account& account = *Account::Instance();
    for (int index = 0; index < count; ++index) {
        const std::int64_t delay = reminders::kDelays[static_cast<std::size_t>(index)];
        const int id = SendWithAppIcon2(delay, title, message, kSmallIconColor, apiLevel, kSmallIcon, false, false);
        const reminders::ReminderFields& record = reminders::kRecords[static_cast<std::size_t>(index)];
        // The record holds pointers to account members: index 0 sets m_notipush_on1, m_noti_1 and
        // m_noti_1_time.
        account.*record.scheduled = true;
        account.*record.notificationId = id;
        // The clock is read again here, so this can be slightly later than the time the service
        // was given.
        account.*record.firesAt = DateTime::Now().AddTicks(delay);
    }
}

int PushMgr::SendWithAppIcon2(std::int64_t delay, std::string_view title, std::string_view message,
                              const float (&smallIconColor)[4], int /*apilevel*/, std::string_view smallIcon,
                              bool multiline, bool silent) {
    LocalNotifications* notifications = LocalNotifications::Installed();
    if (notifications == nullptr) {
        logging::WriteOnce(logging::Level::Info, "PushMgr > no notification service is installed; nothing scheduled");
        return 0;
    }
    LocalNotification notification;
    notification.id = notifications->NewId();
    notification.title = std::string(title);
    notification.text = std::string(message);
    notification.firesAt = DateTime::Now().AddTicks(delay);
    for (int part = 0; part < 4; ++part) notification.look.smallIconColor[part] = smallIconColor[part];
    notification.look.smallIcon = std::string(smallIcon);
    notification.look.multiline = multiline;
    // `silent` takes away sound and vibration only; the light stays on.
    notification.look.sound = !silent;
    notification.look.vibrate = !silent;
    notification.look.light = true;
    notification.look.inexact = true;
    notifications->Schedule(notification);
    return notification.id;
}
