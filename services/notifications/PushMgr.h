#pragma once
// PushMgr: the reminders that call the player back. Each run replaces the whole schedule: every
// notification of the game is withdrawn, then (with the player's notification switch on) 13
// reminders are scheduled at growing distances from now, each recorded in the profile
// (m_notipush_on<n>, m_noti_<n>, m_noti_<n>_time) so that the per-frame upkeep can withdraw it
// shortly before it would fire during play. It runs when the lobby's free bonus is claimed and when
// the start scene makes first-run data or restores a profile. The caller saves the profile.
//
// Made anew in each scene that uses it. The calendar (the notification switch and the next free
// bonus) is the app's; it installs it with UseCalendar.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/Singleton.h"
#include "services/notifications/LocalNotifications.h"

class GlobalVariables;

class PushMgr : public Singleton<PushMgr> {
public:
    // The title in Korean ("KR") and in every other language.
    static constexpr std::string_view kKoreanTitle = "켈보";
    static constexpr std::string_view kTitle = "Qelvo";
    static constexpr std::string_view kTextKey = "pushmsg";
    static constexpr std::string_view kSmallIcon = "Push";
    // Below this OS API level only the first reminder is scheduled.
    static constexpr int kFullScheduleApiLevel = 19;

    // Not owned; nullptr for none (then nothing is scheduled and the next bonus is not moved).
    static void UseCalendar(GlobalVariables* calendar);

    // With `changetime` the next free bonus becomes local now + 24 hours; then the schedule is
    // replaced as described above.
    void SendPush_GetFreeBox(bool changetime);

    // Schedules one reminder `delay` ticks from local now through the installed notification
    // service; the id it was given, or 0 when no service is installed. `apilevel` is not used.
    int SendWithAppIcon2(std::int64_t delay, std::string_view title, std::string_view message,
                         const float (&smallIconColor)[4], int apilevel, std::string_view smallIcon, bool multiline,
                         bool silent);

    // Another platform's own steps; nothing to do here.
    void CancelAllNotification_IOS() {}
    void InitNotification_IOS() {}

    static std::string TitleFor(std::string_view language);
};
