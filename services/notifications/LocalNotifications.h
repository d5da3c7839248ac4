#pragma once
// LocalNotifications: the reminders the device shows while the game is not open, known by the id
// the device gave each when it was scheduled. The app installs the device's service; tests install
// RecordingLocalNotifications. With none installed nothing can be shown, so nothing needs cancelling.

#include <vector>

class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;
    // Withdraws the scheduled notification `id`; an id that is not scheduled is no error.
    virtual void Cancel(int id) = 0;

    // The installed one, or nullptr. Not owned.
    static LocalNotifications* Installed() { return Slot(); }
    static void Install(LocalNotifications* notifications) { Slot() = notifications; }

private:
    static LocalNotifications*& Slot() {
        static LocalNotifications* installed = nullptr;
        return installed;
    }
};

// Keeps every id it was asked to cancel, in order, for tests.
class RecordingLocalNotifications : public LocalNotifications {
public:
    void Cancel(int id) override { cancelled.push_back(id); }
    const std::vector<int>& Cancelled() const { return cancelled; }

private:
    std::vector<int> cancelled;
};
