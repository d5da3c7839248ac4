#pragma once
// A ranking client with a fresh engine and profile, settings that point at a test server, and a
// transport on a socket and clock the test chooses.

#include <gtest/gtest.h>

#include "platform/engine/testing/TestEngine.h"
#include "platform/settings/Settings.h"
#include "services/ranking/Client.h"

namespace ranking::testing {

class ClientFixture : public ::testing::Test {
protected:
    ClientFixture() {
        config.Set("rankingServer.host", "127.0.0.1");
        config.Set("rankingServer.port", 6000);
        config.Set("rankingServer.connectionKey", "qelvo");
        settings::SetCurrent(&config);
    }
    ~ClientFixture() override {
        Client::UseTransportSetup(std::nullopt);
        settings::SetCurrent(nullptr);
    }

    void UseSockets(DatagramSocketFactory sockets, TransportTimers timers = {}) {
        Client::UseTransportSetup(Client::TransportSetup{std::move(sockets), [this] { return nowMs; }, timers});
    }
    // Runs the client as the main loop would: one frame of `stepMs`.
    void Frame(std::int64_t stepMs = 16) {
        nowMs += stepMs;
        client()->GetDataConnect();
    }
    Client* client() { return Client::Instance(); }
    Account* account() { return Account::Instance(); }

    engine::testing::TestEngine world;
    settings::Settings config;
    std::int64_t nowMs = 0;
};

}  // namespace ranking::testing
