#pragma once
// DesktopNotifier: shows reminders through a NotificationSender on a thread of its own, so that a
// notification service that is slow to answer never holds up a frame. Show returns at once; the
// outcome comes back on the main loop (engine::MainLoopDispatcher), where a reminder that could not
// be shown is written to the log instead, and the reason why is logged once.

#include <chrono>
#include <memory>

#include "services/notifications/desktop/NotificationSender.h"

class DesktopNotifier {
public:
    explicit DesktopNotifier(std::shared_ptr<NotificationSender> sender);
    // Waits a moment for the reminders still being handed over; a service that does not answer by
    // then is left to its thread, which ends with the process.
    ~DesktopNotifier();
    DesktopNotifier(const DesktopNotifier&) = delete;
    DesktopNotifier& operator=(const DesktopNotifier&) = delete;

    void Show(DesktopNotice notice);

    // Everything asked so far has been handed to the sender; false when `limit` passed first.
    bool WaitUntilIdle(std::chrono::milliseconds limit);

    static constexpr std::chrono::milliseconds kShutdownWait{500};

    struct Worker;

private:
    std::shared_ptr<Worker> worker;
};
