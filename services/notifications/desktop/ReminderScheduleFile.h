#pragma once
// ReminderScheduleFile: the desktop's scheduled reminders kept in the data directory, so that a
// reminder set in one run is known to the next. JSON, e.g.
//   {"nextId":3,"reminders":[{"id":1,"title":"Qelvo","text":"...","firesAt":"638...","sound":true}]}
// where firesAt is the device's local time in ticks. Written whole to a temporary file that then
// replaces the old one, so a crash leaves either the old schedule or the new one.
//
// A file that does not read is logged and kept aside as "<name>.damaged" (never written over);
// a reminder that does not read is logged and skipped, and the others are kept.

#include <filesystem>
#include <vector>

#include "services/notifications/LocalNotifications.h"

class ReminderScheduleFile {
public:
    struct Contents {
        std::vector<LocalNotification> reminders;
        // The id the next scheduled reminder gets; above every id in the file.
        int nextId = 1;
    };

    explicit ReminderScheduleFile(std::filesystem::path path);

    // Nothing scheduled when the file is missing or damaged.
    Contents Load() const;
    // False (with a log line) when it could not be written; the old file then stays as it was.
    bool Save(const Contents& contents) const;

    const std::filesystem::path& Path() const { return path; }
    std::filesystem::path DamagedPath() const;

private:
    void KeepDamagedAside(const std::string& why) const;

    std::filesystem::path path;
};
