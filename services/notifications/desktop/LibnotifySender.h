#pragma once
// LibnotifySender: reminders shown by the freedesktop notification service over the session
// D-Bus, through libnotify. Without a session bus (a headless machine) it says so at once and
// never starts one.

#include <string>

#include "platform/device/DeviceLocale.h"
#include "services/notifications/desktop/NotificationSender.h"

class LibnotifySender : public NotificationSender {
public:
    explicit LibnotifySender(std::string applicationName = "Qelvo",
                             device::EnvironmentLookup environment = device::SystemEnvironment);
    ~LibnotifySender() override;

    SendOutcome Send(const DesktopNotice& notice) override;

    // A session bus is named in the environment or waits at its usual place.
    static bool HasSessionBus(const device::EnvironmentLookup& environment);

private:
    std::string applicationName;
    device::EnvironmentLookup environment;
    bool initialized = false;
};
