#pragma once
// DesktopNotifications: the game's notification service on the desktop. Scheduled reminders are
// kept as records in the schedule file of the data directory (ReminderScheduleFile), so that one
// set in a run is still known to the next; while the game runs, a reminder that comes due is shown
// as a desktop notification (DesktopNotifier) and forgotten. During play the per-frame upkeep
// withdraws the game's reminders shortly before they are due, so what shows is mostly what came
// due while the game was closed: a reminder missed by less than a day is shown once at the next
// start; one missed by more is dropped with a log line.
//
// Settings (group "notifications"): scheduleFileName ("reminders.json"), missedReminderMaxHours
// (24), desktop (true: show on the desktop; false: due reminders only go to the log).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "services/notifications/LocalNotifications.h"
#include "services/notifications/desktop/DesktopNotifier.h"
#include "services/notifications/desktop/ReminderScheduleFile.h"

namespace settings {
class Settings;
}

class DesktopNotifications : public LocalNotifications {
public:
    struct Config {
        std::string scheduleFileName = "reminders.json";
        int missedReminderMaxHours = 24;
        bool desktop = true;

        // Out-of-range values are logged and the defaults used.
        static Config FromSettings(const settings::Settings& source);
    };

    // Reads the schedule file at once. `notifier` shows the due reminders (nullptr: the log only).
    DesktopNotifications(const std::filesystem::path& dataDirectory, Config config,
                         std::unique_ptr<DesktopNotifier> notifier);
    // The desktop service: libnotify unless the settings say otherwise.
    static std::unique_ptr<DesktopNotifications> FromSettings(const std::filesystem::path& dataDirectory,
                                                              const settings::Settings& source);
    ~DesktopNotifications() override;

    void Cancel(int id) override;
    int NewId() override;
    void Schedule(const LocalNotification& notification) override;
    void CancelAll() override;

    // Shows every reminder due at `now` (local time) and forgets it; drops one missed by more than
    // the allowed age.
    void ShowDue(DateTime now);
    // Looks for due reminders about once a second from the main loop, until this service goes.
    void StartWatching();

    // Writes the schedule file now if it changed. Changes are otherwise written once, at the start of
    // the next frame, so that replacing the whole schedule writes the file once; and when this goes.
    void Flush();

    const std::vector<LocalNotification>& Pending() const { return schedule.reminders; }
    const ReminderScheduleFile& File() const { return file; }

    static constexpr double kWatchSeconds = 1.0;

private:
    void Changed();
    void Watch(double due);

    Config config;
    ReminderScheduleFile file;
    ReminderScheduleFile::Contents schedule;
    std::unique_ptr<DesktopNotifier> notifier;
    bool unsaved = false;
    // Cut when the service goes, so a watch still posted to the main loop ends harmlessly.
    std::shared_ptr<DesktopNotifications*> alive;
};
