/*
 * Sends one notice per call through libnotify, starting the library at the first Send that finds a
 * session bus and shutting it down in the destructor.
 */
#include "services/notifications/desktop/LibnotifySender.h"

#include <libnotify/notify.h>

#include <filesystem>

LibnotifySender::LibnotifySender(std::string name, device::EnvironmentLookup lookup)
    : applicationName(std::move(name)), environment(std::move(lookup)) {}

LibnotifySender::~LibnotifySender() {
    if (initialized) notify_uninit();
}

bool LibnotifySender::HasSessionBus(const device::EnvironmentLookup& lookup) {
    const std::optional<std::string> address = lookup("DBUS_SESSION_BUS_ADDRESS");
    if (address && !address->empty()) return true;
    const std::optional<std::string> runtime = lookup("XDG_RUNTIME_DIR");
    std::error_code error;
    // The error_code overload does not throw; a path that cannot be examined counts as no bus.
    return runtime && !runtime->empty() && std::filesystem::exists(std::filesystem::path(*runtime) / "bus", error);
}

SendOutcome LibnotifySender::Send(const DesktopNotice& notice) {
    // Checked first: without a bus GLib would try to start one for an X display.
    if (!HasSessionBus(environment)) return {false, "no D-Bus session bus"};
    // Stays false when notify_init fails, so the next Send tries again and the destructor has
    // nothing to shut down.
    if (!initialized) {
        if (!notify_init(applicationName.c_str())) return {false, "libnotify could not start"};
        initialized = true;
    }
    NotifyNotification* notification = notify_notification_new(notice.title.c_str(), notice.text.c_str(), nullptr);
    notify_notification_set_urgency(notification, NOTIFY_URGENCY_NORMAL);
    if (!notice.sound) notify_notification_set_hint(notification, "suppress-sound", g_variant_new_boolean(TRUE));
    GError* error = nullptr;
    SendOutcome outcome;
    outcome.shown = notify_notification_show(notification, &error) != FALSE;
    // The message is copied into the outcome before g_error_free releases it; the fallback text
    // covers a failure that sets no error.
    if (!outcome.shown) outcome.failure = error != nullptr ? error->message : "the notification service refused it";
    if (error != nullptr) g_error_free(error);
    g_object_unref(G_OBJECT(notification));
    return outcome;
}
