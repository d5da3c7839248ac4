#pragma once
// NotificationSender: hands one reminder to the desktop's notification service. A call may wait on
// the service (a synchronous D-Bus call), so only DesktopNotifier's own thread makes it; tests fake
// it.

#include <string>

struct DesktopNotice {
    std::string title;
    std::string text;
    bool sound = true;
};

struct SendOutcome {
    bool shown = false;
    // Why it was not shown: no service reachable, or the service's error.
    std::string failure;
};

class NotificationSender {
public:
    virtual ~NotificationSender() = default;
    virtual SendOutcome Send(const DesktopNotice& notice) = 0;
};
