#pragma once
// A test server of tests/peers/ (written apart from the game) as a child process: started with its
// arguments, it prints one JSON "ready" line with the ports it chose, then answers JSON-line
// commands on a loopback control port. Every wait on the child is bounded; the child is ended
// (SIGTERM) with this object.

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

namespace testsupport {

class PeerProcess {
public:
    static constexpr int kWaitMs = 20000;  // the longest any answer of the child may take

    // Runs `arguments` (the program first, found on PATH); throws std::runtime_error naming `name`
    // when the server does not come up.
    PeerProcess(std::vector<std::string> arguments, std::string name) : name(std::move(name)) {
        int out[2];
        if (pipe(out) != 0) throw std::runtime_error("pipe");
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
        if (!ready.value("ready", false)) throw std::runtime_error("the " + this->name + " did not report ready");
        ConnectControl(ready.at("control_port").get<int>());
    }
    ~PeerProcess() {
        if (control >= 0) close(control);
        if (stdoutPipe >= 0) close(stdoutPipe);
        if (child > 0) {
            kill(child, SIGTERM);
            waitpid(child, nullptr, 0);
        }
    }
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    // The ready line: the chosen ports and whatever else the server tells at start.
    const nlohmann::json& Ready() const { return ready; }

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
            throw std::runtime_error("the " + name + " refused " + command.dump() + ": " + answer.dump());
        }
        return answer;
    }

private:
    std::string ReadLine(int descriptor, std::string& buffer) const {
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
            if (left.count() <= 0) throw std::runtime_error("the " + name + " did not answer in time");
            pollfd wait{descriptor, POLLIN, 0};
            if (poll(&wait, 1, static_cast<int>(left.count())) <= 0) continue;
            char chunk[4096];
            const ssize_t n = read(descriptor, chunk, sizeof chunk);
            if (n <= 0) throw std::runtime_error("the " + name + " closed its output");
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
            throw std::runtime_error("cannot reach the " + name + "'s control port");
        }
    }

    std::string name;
    pid_t child = -1;
    int stdoutPipe = -1;
    int control = -1;
    nlohmann::json ready;
    std::string stdoutBuffer;
    std::string controlBuffer;
};

}  // namespace testsupport
