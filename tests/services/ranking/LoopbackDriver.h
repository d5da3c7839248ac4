#pragma once
// Runs the ranking client against the test server process frame by frame: each frame the client
// polls once, then the server takes one step of the same length. The server waits (bounded) until
// every datagram the client sent has reached it, and the client's socket waits (bounded) for every
// datagram the server reports sent to it, so a run does not depend on scheduling.

#include <memory>

#include "services/ranking/Client.h"
#include "services/ranking/PosixUdpSocket.h"
#include "tests/services/ranking/TestServerProcess.h"

namespace ranking::testing {

struct LoopbackTraffic {
    int sentByGame = 0;
    int receivedByGame = 0;
    int expectedByGame = 0;  // what the server says it sent to the open socket
    bool open = false;
    std::uint16_t localPort = 0;  // of the open socket
};

class CountingSocket final : public DatagramSocket {
public:
    static constexpr int kWaitMs = 2000;

    explicit CountingSocket(LoopbackTraffic& traffic) : traffic(traffic) {}
    ~CountingSocket() override { Close(); }
    bool Open(const ServerEndpoint& server) override {
        traffic.open = socket.Open(server);
        traffic.localPort = socket.LocalPort();
        traffic.expectedByGame = traffic.receivedByGame;  // what went to an earlier socket is gone
        return traffic.open;
    }
    bool IsOpen() const override { return socket.IsOpen(); }
    bool Send(ByteView datagram) override {
        ++traffic.sentByGame;
        return socket.Send(datagram);
    }
    Received Receive(std::span<std::uint8_t> buffer) override {
        Received received = socket.Receive(buffer);
        if (received.status == Status::Nothing && traffic.receivedByGame < traffic.expectedByGame &&
            socket.WaitReadable(kWaitMs)) {
            received = socket.Receive(buffer);
        }
        if (received.status == Status::Datagram) ++traffic.receivedByGame;
        return received;
    }
    void Close() override {
        if (socket.IsOpen()) traffic.open = false;
        socket.Close();
    }

private:
    LoopbackTraffic& traffic;
    PosixUdpSocket socket;
};

class LoopbackDriver {
public:
    static constexpr std::int64_t kFrameMs = 16;

    explicit LoopbackDriver(TestServerProcess& server) : server(server) {}

    DatagramSocketFactory Sockets() {
        return [this] { return std::make_unique<CountingSocket>(traffic); };
    }
    std::function<std::int64_t()> Clock() {
        return [this] { return nowMs; };
    }

    // Forgets the server's connections, log, knobs and (with `records`) players, and this side's
    // counts. Only between exchanges: the client's socket must be closed.
    void Reset(bool records = true) {
        server.Command({{"cmd", "reset"}, {"records", records}});
        totalSentByGame += traffic.sentByGame;
        totalReceivedByGame += traffic.receivedByGame;
        traffic = {};
        nextLogEntry = 0;
    }
    // Datagrams the game sent and read, over every reset.
    int TotalSentByGame() const { return totalSentByGame + traffic.sentByGame; }
    int TotalReceivedByGame() const { return totalReceivedByGame + traffic.receivedByGame; }

    // The server handles what the client has sent so far, then sends.
    void ServerStep(std::int64_t ms = kFrameMs) {
        server.Command({{"cmd", "step"}, {"ms", ms}, {"wait_received", traffic.sentByGame}});
        // What left the server for the open socket (not for the ports of earlier exchanges).
        const nlohmann::json where = {{"type", "datagram"}, {"dir", "out"},
                                      {"peer", "127.0.0.1:" + std::to_string(traffic.localPort)},
                                      {"fate", {"sent", "resent", "reordered", "duplicate", "merged", "raw"}}};
        const auto log = server.Command({{"cmd", "log"}, {"since", nextLogEntry}, {"where", where}});
        nextLogEntry = log.at("next").get<int>();
        if (traffic.open) traffic.expectedByGame += static_cast<int>(log.at("entries").size());
    }

    // One frame of the game and one step of the server.
    void Frame() {
        nowMs += kFrameMs;
        Client::Instance()->GetDataConnect();
        ServerStep();
    }

    // Frames until `done` holds or `limitMs` of game time passed. Whether `done` held.
    template <typename Done>
    bool RunUntil(Done done, std::int64_t limitMs) {
        const std::int64_t end = nowMs + limitMs;
        while (!done()) {
            if (nowMs >= end) return false;
            Frame();
        }
        return true;
    }

    // Connect-or-send, as every ranking flow starts. Whether the connection is up.
    bool Connect(std::int64_t limitMs) {
        Client* client = Client::Instance();
        Account* account = Account::Instance();
        if (client->CheckConnect()) return true;
        if (client->CheckFirstConnect()) {
            client->ReConnect();
        } else {
            client->Client_Start();
        }
        account->m_Receive_ConnectServer = false;
        return RunUntil([account] { return account->m_Receive_ConnectServer; }, limitMs);
    }

    struct Outcome {
        bool answered = false;
        int delivered = 0;  // answers handed to the mailbox during the exchange
    };

    // One whole exchange: connect, send, wait for the answer, close (unless `keepOpen`).
    template <typename Request>
    Outcome Exchange(const Request& request, std::int64_t limitMs, bool keepOpen = false) {
        Client* client = Client::Instance();
        const int before = client->AnswersDelivered();
        Outcome outcome;
        if (Connect(limitMs)) {
            client->SendReliableOrdered(request);
            outcome.answered = RunUntil([&] { return client->AnswersDelivered() > before; }, limitMs);
        }
        if (!keepOpen) client->Destroy();
        ServerStep();
        outcome.delivered = client->AnswersDelivered() - before;
        return outcome;
    }

    std::int64_t NowMs() const { return nowMs; }
    const LoopbackTraffic& Traffic() const { return traffic; }

private:
    TestServerProcess& server;
    LoopbackTraffic traffic;
    int nextLogEntry = 0;
    int totalSentByGame = 0;
    int totalReceivedByGame = 0;
    std::int64_t nowMs = 0;
};

}  // namespace ranking::testing
