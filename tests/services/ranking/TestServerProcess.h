#pragma once
// The independent ranking test server (tests/peers/ranking_server.py) as a child process on a
// loopback port of its own choosing, with a manual clock: it does nothing between the commands
// of its control channel, so a test that alternates client frames and server steps is
// deterministic. Every wait on the child is bounded.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/PeerProcess.h"

namespace ranking::testing {

class TestServerProcess {
public:
    static constexpr int kWaitMs = testsupport::PeerProcess::kWaitMs;

    // Starts the server; throws std::runtime_error when it does not come up.
    TestServerProcess(const std::string& python, const std::string& script,
                      const std::vector<std::string>& extraArguments = {})
        : peer(Arguments(python, script, extraArguments), "ranking test server") {}

    int Port() const { return peer.Ready().at("port").get<int>(); }

    // One command, one answer; throws when the server answers {"ok": false}.
    nlohmann::json Command(const nlohmann::json& command) { return peer.Command(command); }

private:
    static std::vector<std::string> Arguments(const std::string& python, const std::string& script,
                                              const std::vector<std::string>& extraArguments) {
        std::vector<std::string> arguments = {python, "-B", script, "--port", "0", "--control-port", "0",
                                              "--manual-clock", "--db", ":memory:"};
        arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
        return arguments;
    }

    testsupport::PeerProcess peer;
};

}  // namespace ranking::testing
