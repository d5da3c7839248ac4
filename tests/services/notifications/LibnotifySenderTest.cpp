// The libnotify sender on a machine without a session bus (as in CI): it says so at once and never
// asks GLib to start a bus.

#include <gtest/gtest.h>

#include <map>

#include "services/notifications/desktop/LibnotifySender.h"

namespace {

device::EnvironmentLookup Environment(std::map<std::string, std::string> values) {
    return [values](const std::string& name) -> std::optional<std::string> {
        const auto found = values.find(name);
        if (found == values.end()) return std::nullopt;
        return found->second;
    };
}

TEST(LibnotifySender, WithoutSessionBusNothingIsSentAndTheReasonIsGiven) {
    EXPECT_FALSE(LibnotifySender::HasSessionBus(Environment({{"DISPLAY", ":0"}})));
    EXPECT_FALSE(LibnotifySender::HasSessionBus(Environment({{"XDG_RUNTIME_DIR", "/nonexistent-qelvo"}})));
    EXPECT_TRUE(LibnotifySender::HasSessionBus(Environment({{"DBUS_SESSION_BUS_ADDRESS", "unix:path=/x"}})));

    LibnotifySender sender("Qelvo", Environment({{"DISPLAY", ":0"}}));
    const SendOutcome outcome = sender.Send({"Qelvo", "Your bonus is ready", true});
    EXPECT_FALSE(outcome.shown);
    EXPECT_EQ(outcome.failure, "no D-Bus session bus");
}

}  // namespace
