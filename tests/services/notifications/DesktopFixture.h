/*
 * Lets reminder tests restart the service and look at what it stored and sent. Reminders built by
 * Reminder go to a service from MakeService; every service made in one test uses the same
 * directory and the same sender, so a later one reads what an earlier one wrote, and Sent returns
 * the notices of them all. The sender guards its list with a lock, because notices may be handed
 * over on another thread. Destroy the service before reading the list when the test needs all of
 * them.
 */
#pragma once
// The desktop reminder tests' world: a fresh data directory, a notification sender that only
// records (no D-Bus in tests) and the main loop's queue, which the tests run by hand.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/engine/MainLoopDispatcher.h"
#include "services/notifications/desktop/DesktopNotifications.h"
#include "services/notifications/desktop/NotificationSender.h"

class RecordingSender : public NotificationSender {
public:
    SendOutcome Send(const DesktopNotice& notice) override {
        std::lock_guard lock(mutex);
        sent.push_back(notice);
        return outcome;
    }
    std::vector<DesktopNotice> Sent() {
        // Returns a copy made under the lock, so the caller can read it while more notices arrive.
        std::lock_guard lock(mutex);
        return sent;
    }

    // What every Send reports back. It is set without the lock, so change it before any reminder
    // is shown.
    SendOutcome outcome{true, ""};

private:
    std::mutex mutex;
    std::vector<DesktopNotice> sent;
};

class DesktopReminderTest : public ::testing::Test {
protected:
    DesktopReminderTest() {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's files.
        directory = std::filesystem::temp_directory_path() /
                    ("qelvo-reminders-" + std::to_string(::getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut short may have left files under the same name, and an old schedule
        // would be loaded as this test's own.
        std::filesystem::remove_all(directory);
        std::filesystem::create_directories(directory);
        engine::MainLoopDispatcher::Clear();
    }
    ~DesktopReminderTest() override {
        engine::MainLoopDispatcher::Clear();
        std::filesystem::remove_all(directory);
    }

    std::unique_ptr<DesktopNotifications> MakeService() {
        return std::make_unique<DesktopNotifications>(directory, DesktopNotifications::Config{},
                                                      std::make_unique<DesktopNotifier>(sender));
    }
    std::filesystem::path SchedulePath() const { return directory / "reminders.json"; }
    void WriteSchedule(const std::string& text) const { std::ofstream(SchedulePath(), std::ios::binary) << text; }
    static std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static LocalNotification Reminder(int id, DateTime firesAt, std::string title = "Qelvo") {
        LocalNotification reminder;
        reminder.id = id;
        reminder.title = std::move(title);
        reminder.text = "Your bonus is ready";
        reminder.firesAt = firesAt;
        return reminder;
    }

    std::filesystem::path directory;
    std::shared_ptr<RecordingSender> sender = std::make_shared<RecordingSender>();
    // A fixed local time, so what is due or missed does not depend on when the tests run.
    DateTime now = DateTime::FromParts(2025, 3, 14, 15, 9, 26, DateTimeKind::Local).value();
};
