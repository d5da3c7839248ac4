#pragma once
// LocalNotifications: the reminders the device shows while the game is not open, known by the id
// the device gave each when it was scheduled. The app installs the device's service; tests install
// RecordingLocalNotifications. With none installed nothing can be shown, so nothing needs cancelling.

#include <algorithm>
#include <string>
#include <vector>

#include "core/time/DateTime.h"

// How a reminder looks and sounds where the device can show it so.
struct NotificationLook {
    // Red, green, blue, alpha in 0..1: the tint of the small icon.
    float smallIconColor[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    std::string smallIcon;
    bool multiline = false;
    bool sound = true;
    bool vibrate = true;
    bool light = true;
    // The device may deliver it a little late to save power.
    bool inexact = true;
};

struct LocalNotification {
    int id = 0;
    std::string title;
    std::string text;
    // The device's local time at which it is shown.
    DateTime firesAt;
    NotificationLook look;
};

class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;
    // Withdraws the scheduled notification `id`; an id that is not scheduled is no error.
    virtual void Cancel(int id) = 0;
    // An id no scheduled notification has.
    virtual int NewId() = 0;
    // Schedules `notification` under its id (replacing one scheduled under the same id).
    virtual void Schedule(const LocalNotification& notification) = 0;
    // Withdraws every notification of the game.
    virtual void CancelAll() = 0;

    // The installed one, or nullptr. Not owned.
    static LocalNotifications* Installed() { return Slot(); }
    static void Install(LocalNotifications* notifications) { Slot() = notifications; }

private:
    static LocalNotifications*& Slot() {
        static LocalNotifications* installed = nullptr;
        return installed;
    }
};

// Keeps every call, in order, and what would still be pending on a device, for tests.
class RecordingLocalNotifications : public LocalNotifications {
public:
    void Cancel(int id) override {
        cancelled.push_back(id);
        std::erase_if(pending, [id](const LocalNotification& held) { return held.id == id; });
    }
    int NewId() override { return nextId++; }
    void Schedule(const LocalNotification& notification) override {
        scheduled.push_back(notification);
        std::erase_if(pending, [&](const LocalNotification& held) { return held.id == notification.id; });
        pending.push_back(notification);
    }
    void CancelAll() override {
        ++cancelAllCount;
        pending.clear();
    }

    const std::vector<int>& Cancelled() const { return cancelled; }
    const std::vector<LocalNotification>& Scheduled() const { return scheduled; }
    const std::vector<LocalNotification>& Pending() const { return pending; }
    int CancelAllCount() const { return cancelAllCount; }

private:
    std::vector<int> cancelled;
    std::vector<LocalNotification> scheduled;
    std::vector<LocalNotification> pending;
    int cancelAllCount = 0;
    int nextId = 1;
};
