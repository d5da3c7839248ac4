/*
 * Turns the schedule into JSON and back. Load tells two kinds of trouble apart: a file unusable as
 * a whole goes to KeepDamagedAside and gives empty contents, while an entry that ReadReminder
 * refuses is merely counted and passed over. Save builds all the bytes first, writes them to a
 * sibling file, flushes it and renames it over the schedule. No state but the path is kept between
 * calls.
 */
#include "services/notifications/desktop/ReminderScheduleFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"

namespace {

using Json = nlohmann::ordered_json;

// A schedule holds at most a few dozen reminders; anything far larger is not ours.
constexpr std::uintmax_t kMaxFileBytes = 1024 * 1024;

// Checks each required field's type before any get, which would throw on a mismatch. Sound is
// optional: missing or not a boolean, it keeps LocalNotification's default.
std::optional<LocalNotification> ReadReminder(const Json& entry) {
    if (!entry.is_object()) return std::nullopt;
    const auto id = entry.find("id");
    const auto title = entry.find("title");
    const auto text = entry.find("text");
    const auto firesAt = entry.find("firesAt");
    if (id == entry.end() || !id->is_number_integer() || title == entry.end() || !title->is_string() ||
        text == entry.end() || !text->is_string() || firesAt == entry.end() || !firesAt->is_string()) {
        return std::nullopt;
    }
    const auto idValue = id->get<std::int64_t>();
    // Read as 64 bits so that an oversized id is refused and not cut down to an int. The largest
    // int is refused too, because Load must be able to add one to the highest id.
    if (idValue <= 0 || idValue >= std::numeric_limits<int>::max()) return std::nullopt;
    const std::optional<DateTime> when = DateTime::ParseTickText(firesAt->get<std::string>());
    if (!when) return std::nullopt;

    LocalNotification reminder;
    reminder.id = static_cast<int>(idValue);
    reminder.title = title->get<std::string>();
    reminder.text = text->get<std::string>();
    reminder.firesAt = DateTime(when->Ticks(), DateTimeKind::Local);
    const auto sound = entry.find("sound");
    if (sound != entry.end() && sound->is_boolean()) reminder.look.sound = sound->get<bool>();
    return reminder;
}

// write may take just part of the bytes, so the rest is offered again: of 100 bytes with 60 taken,
// the next call starts at 60 and asks for 40. An interrupting signal (EINTR) is no failure.
bool WriteAll(int file, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t step = ::write(file, bytes.data() + done, bytes.size() - done);
        if (step < 0 && errno == EINTR) continue;
        if (step <= 0) return false;
        done += static_cast<std::size_t>(step);
    }
    return true;
}

}  // namespace

ReminderScheduleFile::ReminderScheduleFile(std::filesystem::path file) : path(std::move(file)) {}

std::filesystem::path ReminderScheduleFile::DamagedPath() const {
    std::filesystem::path damaged = path;
    damaged += ".damaged";
    return damaged;
}

void ReminderScheduleFile::KeepDamagedAside(const std::string& why) const {
    std::error_code error;
    // Replaces an earlier .damaged file, so the newest damaged one is what remains.
    std::filesystem::rename(path, DamagedPath(), error);
    if (error) {
        logging::Error("Reminders > the schedule file {0} is damaged ({1}) and could not be kept aside: {2}",
                       path.string(), why, error.message());
    } else {
        logging::Error("Reminders > the schedule file {0} is damaged ({1}); kept as {2}, nothing scheduled",
                       path.string(), why, DamagedPath().string());
    }
}

ReminderScheduleFile::Contents ReminderScheduleFile::Load() const {
    Contents contents;
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return contents;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > kMaxFileBytes) {
        KeepDamagedAside(error ? error.message() : "larger than a schedule can be");
        return contents;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions switched off, bad text gives a discarded value; an empty file ends up here
    // too.
    const Json root = Json::parse(text.str(), nullptr, false);
    if (root.is_discarded() || !root.is_object() || !root.contains("reminders") || !root["reminders"].is_array()) {
        KeepDamagedAside(root.is_discarded() ? "not JSON" : "no reminder list");
        return contents;
    }

    int highestId = 0;
    int skipped = 0;
    for (const Json& entry : root["reminders"]) {
        std::optional<LocalNotification> reminder = ReadReminder(entry);
        if (!reminder) {
            ++skipped;
            continue;
        }
        highestId = std::max(highestId, reminder->id);
        contents.reminders.push_back(std::move(*reminder));
    }
    if (skipped > 0) {
        logging::Warning("Reminders > {0} reminder(s) in {1} do not read and were skipped", skipped, path.string());
    }
    const auto nextId = root.find("nextId");
    if (nextId != root.end() && nextId->is_number_integer()) {
        const auto stored = nextId->get<std::int64_t>();
        if (stored > 0 && stored < std::numeric_limits<int>::max()) contents.nextId = static_cast<int>(stored);
    }
    // A stored 3 beside a highest id of 5 becomes 6, so a new reminder cannot take an id in use.
    // With no usable nextId the default 1 is raised the same way.
    if (contents.nextId <= highestId) contents.nextId = highestId + 1;
    return contents;
}

bool ReminderScheduleFile::Save(const Contents& contents) const {
    Json list = Json::array();
    for (const LocalNotification& reminder : contents.reminders) {
        list.push_back(Json{{"id", reminder.id},
                            {"title", reminder.title},
                            {"text", reminder.text},
                            {"firesAt", reminder.firesAt.ToTickText()},
                            {"sound", reminder.look.sound}});
    }
    const std::string bytes = Json{{"nextId", contents.nextId}, {"reminders", list}}.dump(1) + "\n";

    std::error_code error;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
    std::filesystem::path temporary = path;
    // Same directory, so the rename stays within one file system; the process id keeps two running
    // processes off each other's temporary file.
    temporary += "." + std::to_string(::getpid()) + ".tmp";
    // Logs before the unlink, which could change errno.
    auto fail = [&](std::string_view step) {
        logging::Error("Reminders > cannot {0} the schedule file {1}: {2}", step, path.string(), std::strerror(errno));
        ::unlink(temporary.c_str());
        return false;
    };
    const int file = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (file < 0) return fail("create");
    // Flushed before the rename, so that after a crash the schedule's name does not point at data
    // that had not reached the disk.
    const bool written = WriteAll(file, bytes) && ::fsync(file) == 0;
    // close stands first in the test so that the descriptor is released even when writing failed.
    if (::close(file) != 0 || !written) return fail("write");
    if (::rename(temporary.c_str(), path.c_str()) != 0) return fail("replace");
    return true;
}
