#pragma once
// The independent purchase test server (tests/peers/purchase_server.py) as a child process on a
// loopback port of its own choosing, plain HTTP or HTTPS with a test CA it makes at start. Its
// control channel sets the knobs and reads back the log and the reports. Every wait is bounded.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/PeerProcess.h"

namespace purchaseflows {

class PurchaseServerProcess {
public:
    static constexpr int kWaitMs = testsupport::PeerProcess::kWaitMs;

    enum class Scheme { Http, Https };

    // Starts the server; throws std::runtime_error when it does not come up.
    explicit PurchaseServerProcess(Scheme scheme, const std::vector<std::string>& extraArguments = {})
        : peer(Arguments(scheme, extraArguments), "purchase server") {}

    int Port() const { return peer.Ready().at("port").get<int>(); }
    // "http://127.0.0.1:PORT/request/" or "https://…".
    std::string BaseUrl() const { return peer.Ready().at("base_url").get<std::string>(); }
    // The test CA that signed the server's certificate, and one that signed nothing (HTTPS only).
    std::string CaFile() const { return peer.Ready().at("ca_file").get<std::string>(); }
    std::string StrangerCaFile() const { return peer.Ready().at("stranger_ca_file").get<std::string>(); }

    // One command, one answer; throws when the server answers {"ok": false}.
    nlohmann::json Command(const nlohmann::json& command) { return peer.Command(command); }

    void Reset() { Command({{"cmd", "reset"}, {"records", true}}); }
    void SetKnobs(const nlohmann::json& knobs) { Command({{"cmd", "set"}, {"knobs", knobs}}); }
    nlohmann::json Requests(const std::string& endpoint) {
        return Command({{"cmd", "log"}, {"where", {{"type", "request"}, {"endpoint", endpoint}}}})["entries"];
    }
    nlohmann::json Reports() { return Command({{"cmd", "reports"}})["reports"]; }
    // How many reports the server accepted (result 0).
    int AcceptedReports() {
        int accepted = 0;
        for (const nlohmann::json& report : Reports()) accepted += report.at("result") == 0 ? 1 : 0;
        return accepted;
    }

private:
    static std::vector<std::string> Arguments(Scheme scheme, const std::vector<std::string>& extraArguments) {
        std::vector<std::string> arguments = {QELVO_PYTHON3, "-B", QELVO_PURCHASE_SERVER, "--port", "0",
                                              "--control-port", "0"};
        if (scheme == Scheme::Https) arguments.emplace_back("--tls");
        arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
        return arguments;
    }

    testsupport::PeerProcess peer;
};

}  // namespace purchaseflows
