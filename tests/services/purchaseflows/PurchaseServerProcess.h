#pragma once
// The independent purchase test server (tests/peers/purchase_server.py) as a child process on a
// loopback port of its own choosing, plain HTTP or HTTPS with a test CA it makes at start. Its
// control channel sets the knobs and reads back the log and the reports. Every wait is bounded.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace purchaseflows {

class PurchaseServerProcess {
public:
    static constexpr int kWaitMs = 20000;  // the longest any answer of the child may take

    enum class Scheme { Http, Https };

    // Starts the server; throws std::runtime_error when it does not come up.
    explicit PurchaseServerProcess(Scheme scheme, const std::vector<std::string>& extraArguments = {}) {
        int out[2];
        if (pipe(out) != 0) throw std::runtime_error("pipe");
        std::vector<std::string> arguments = {QELVO_PYTHON3, "-B", QELVO_PURCHASE_SERVER, "--port", "0",
                                              "--control-port", "0"};
        if (scheme == Scheme::Https) arguments.emplace_back("--tls");
        arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
        child = fork();
        if (child == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            std::vector<char*> argv;
            for (std::string& argument : arguments) argv.push_back(argument.data());
            argv.push_back(nullptr);
            execvp(argv[0], argv.data());
            _exit(127);
        }
        close(out[1]);
        stdoutPipe = out[0];
        if (child < 0) throw std::runtime_error("fork");
        ready = nlohmann::json::parse(ReadLine(stdoutPipe, stdoutBuffer));
        if (!ready.value("ready", false)) throw std::runtime_error("the purchase server did not report ready");
        ConnectControl(ready.at("control_port").get<int>());
    }
    ~PurchaseServerProcess() {
        if (control >= 0) close(control);
        if (stdoutPipe >= 0) close(stdoutPipe);
        if (child > 0) {
            kill(child, SIGTERM);
            waitpid(child, nullptr, 0);
        }
    }
    PurchaseServerProcess(const PurchaseServerProcess&) = delete;
    PurchaseServerProcess& operator=(const PurchaseServerProcess&) = delete;

    int Port() const { return ready.at("port").get<int>(); }
    // "http://127.0.0.1:PORT/request/" or "https://…".
    std::string BaseUrl() const { return ready.at("base_url").get<std::string>(); }
    // The test CA that signed the server's certificate, and one that signed nothing (HTTPS only).
    std::string CaFile() const { return ready.at("ca_file").get<std::string>(); }
    std::string StrangerCaFile() const { return ready.at("stranger_ca_file").get<std::string>(); }

    // One command, one answer; throws when the server answers {"ok": false}.
    nlohmann::json Command(const nlohmann::json& command) {
        const std::string line = command.dump() + "\n";
        for (std::size_t sent = 0; sent < line.size();) {
            const ssize_t n = send(control, line.data() + sent, line.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) throw std::runtime_error("the control channel closed");
            sent += static_cast<std::size_t>(n);
        }
        nlohmann::json answer = nlohmann::json::parse(ReadLine(control, controlBuffer));
        if (!answer.value("ok", false)) {
            throw std::runtime_error("purchase server refused " + command.dump() + ": " + answer.dump());
        }
        return answer;
    }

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
    static std::string ReadLine(int descriptor, std::string& buffer) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
        for (;;) {
            const std::size_t end = buffer.find('\n');
            if (end != std::string::npos) {
                std::string line = buffer.substr(0, end);
                buffer.erase(0, end + 1);
                return line;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) throw std::runtime_error("the purchase server did not answer in time");
            pollfd wait{descriptor, POLLIN, 0};
            if (poll(&wait, 1, static_cast<int>(left.count())) <= 0) continue;
            char chunk[4096];
            const ssize_t n = read(descriptor, chunk, sizeof chunk);
            if (n <= 0) throw std::runtime_error("the purchase server closed its output");
            buffer.append(chunk, static_cast<std::size_t>(n));
        }
    }

    void ConnectControl(int port) {
        control = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (connect(control, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            throw std::runtime_error("cannot reach the purchase server's control port");
        }
    }

    pid_t child = -1;
    int stdoutPipe = -1;
    int control = -1;
    nlohmann::json ready;
    std::string stdoutBuffer;
    std::string controlBuffer;
};

}  // namespace purchaseflows
