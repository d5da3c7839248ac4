/*
 * Keeps the reminder schedule in memory, loaded once at construction, and writes it back from
 * tasks posted to the main loop. Changes to the list go through Changed, which queues a single
 * Flush however many more follow before it runs. StartWatching begins a task that reposts itself
 * and calls ShowDue, which takes due reminders off the list and then shows or drops them. Both
 * kinds of task reach the service through `alive`, so they do nothing once it is gone.
 */
#include "services/notifications/desktop/DesktopNotifications.h"

#include <algorithm>

#include "platform/engine/MainLoopDispatcher.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "platform/settings/Settings.h"
#include "services/notifications/desktop/LibnotifySender.h"

namespace {

constexpr std::int64_t kTicksPerHour = 3600 * DateTime::TicksPerSecond;
// A year: a longer grace would show reminders of another season.
constexpr int kMaxMissedHours = 24 * 365;

}  // namespace

DesktopNotifications::Config DesktopNotifications::Config::FromSettings(const settings::Settings& source) {
    Config config;
    config.scheduleFileName = source.GetString("notifications.scheduleFileName", config.scheduleFileName);
    const std::filesystem::path name(config.scheduleFileName);
    // The name is joined to the data directory, and joining an absolute path would replace that
    // directory. A name such as "a/b.json" is refused for its parent part.
    if (config.scheduleFileName.empty() || name.has_parent_path() || name.is_absolute() || name == "." || name == "..") {
        logging::Warning("Reminders > notifications.scheduleFileName must be a plain file name; reminders.json used");
        config.scheduleFileName = "reminders.json";
    }
    const int hours = source.GetInt("notifications.missedReminderMaxHours", config.missedReminderMaxHours);
    if (hours < 0 || hours > kMaxMissedHours) {
        logging::Warning("Reminders > notifications.missedReminderMaxHours {0} is out of 0..{1}; 24 used", hours,
                         kMaxMissedHours);
    } else {
        config.missedReminderMaxHours = hours;
    }
    config.desktop = source.GetBool("notifications.desktop", config.desktop);
    return config;
}

// Members are built in the order the class declares them: `file` needs the name in `config`, and
// `schedule` is loaded through `file`, so that order must stay.
DesktopNotifications::DesktopNotifications(const std::filesystem::path& dataDirectory, Config settings,
                                           std::unique_ptr<DesktopNotifier> desktopNotifier)
    : config(std::move(settings)),
      file(dataDirectory / config.scheduleFileName),
      schedule(file.Load()),
      notifier(std::move(desktopNotifier)),
      alive(std::make_shared<DesktopNotifications*>(this)) {}

std::unique_ptr<DesktopNotifications> DesktopNotifications::FromSettings(const std::filesystem::path& dataDirectory,
                                                                         const settings::Settings& source) {
    Config config = Config::FromSettings(source);
    std::unique_ptr<DesktopNotifier> notifier;
    if (config.desktop) notifier = std::make_unique<DesktopNotifier>(std::make_shared<LibnotifySender>());
    return std::make_unique<DesktopNotifications>(dataDirectory, std::move(config), std::move(notifier));
}

DesktopNotifications::~DesktopNotifications() {
    // Saves what a queued task would have written, since such a task finds no owner afterwards.
    Flush();
    *alive = nullptr;
}

void DesktopNotifications::Flush() {
    if (!unsaved) return;
    unsaved = false;
    file.Save(schedule);
}

// Replacing a full schedule costs one write: CancelAll sets `unsaved` and posts the task, and the
// 13 Schedule calls after it return at once.
void DesktopNotifications::Changed() {
    if (unsaved) return;
    unsaved = true;
    engine::MainLoopDispatcher::Post([weak = std::weak_ptr(alive)] {
        const std::shared_ptr<DesktopNotifications*> owner = weak.lock();
        if (owner != nullptr && *owner != nullptr) (*owner)->Flush();
    });
}

void DesktopNotifications::Cancel(int id) {
    const auto removed = std::erase_if(schedule.reminders, [id](const LocalNotification& held) { return held.id == id; });
    if (removed > 0) Changed();
}

int DesktopNotifications::NewId() {
    // Kept in the file with the schedule, so ids stay unique across runs.
    const int id = schedule.nextId;
    schedule.nextId = id + 1;
    return id;
}

void DesktopNotifications::Schedule(const LocalNotification& notification) {
    if (notification.id <= 0) {
        logging::Warning("Reminders > a reminder without an id was not scheduled");
        return;
    }
    std::erase_if(schedule.reminders, [&](const LocalNotification& held) { return held.id == notification.id; });
    schedule.reminders.push_back(notification);
    // Keeps NewId ahead of ids chosen by the caller: with nextId at 5, scheduling id 9 makes the
    // next new id 10.
    schedule.nextId = std::max(schedule.nextId, notification.id + 1);
    Changed();
}

void DesktopNotifications::CancelAll() {
    if (schedule.reminders.empty()) return;
    schedule.reminders.clear();
    Changed();
}

void DesktopNotifications::ShowDue(DateTime now) {
    // With 24 hours and `now` at noon on the 10th, the limit is noon on the 9th: a reminder for
    // exactly then is shown, one for 11:59 that day is dropped.
    const DateTime oldestShown = now.AddTicks(-config.missedReminderMaxHours * kTicksPerHour);
    std::vector<LocalNotification> due;
    // Due reminders leave the list before the first is shown, so a later check cannot show them
    // again.
    std::erase_if(schedule.reminders, [&](const LocalNotification& held) {
        if (held.firesAt > now) return false;
        due.push_back(held);
        return true;
    });
    if (due.empty()) return;
    Changed();

    std::sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.firesAt < b.firesAt; });
    for (const LocalNotification& reminder : due) {
        if (reminder.firesAt < oldestShown) {
            logging::Info("Reminders > reminder {0} of {1} was missed by more than {2} hours; dropped", reminder.id,
                          reminder.firesAt.ToDateText(), config.missedReminderMaxHours);
            continue;
        }
        if (notifier != nullptr) {
            notifier->Show({reminder.title, reminder.text, reminder.look.sound});
        } else {
            logging::Info("Reminders > due: {0}: {1}", reminder.title, reminder.text);
        }
    }
}

// The due time is now, so the first check does not wait kWatchSeconds: it is made as soon as the
// posted task runs and picks up what came due while the game was closed.
void DesktopNotifications::StartWatching() { Watch(engine::Time::RealTime()); }

void DesktopNotifications::Watch(double due) {
    engine::MainLoopDispatcher::Post([weak = std::weak_ptr(alive), due] {
        const std::shared_ptr<DesktopNotifications*> owner = weak.lock();
        if (owner == nullptr || *owner == nullptr) return;
        DesktopNotifications& service = **owner;
        const double realNow = engine::Time::RealTime();
        if (realNow < due) {
            service.Watch(due);
            return;
        }
        service.ShowDue(DateTime::Now());
        // Counted from this check, not from `due`: a check due at 10.0 but run at 10.2 sets the
        // next for 11.2, so a long stall is followed by one check and not a burst.
        service.Watch(realNow + kWatchSeconds);
    });
}
