#pragma once
// A socket for the ranking tests: the test queues what the server "sends" and reads what the game
// sent, with no network in between. One Network outlives the sockets the transport makes on it.

#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "services/ranking/DatagramSocket.h"

namespace ranking::testing {

struct Network {
    std::deque<Bytes> toGame;         // datagrams waiting for the game's next read
    std::vector<Bytes> fromGame;      // every datagram the game sent, in order
    std::optional<ServerEndpoint> openedTo;
    int opened = 0;
    int closed = 0;
    bool refuseNext = false;          // the next read reports a network error

    Bytes TakeLastSent() { return fromGame.empty() ? Bytes{} : fromGame.back(); }
    std::vector<Bytes> TakeSent() { return std::exchange(fromGame, {}); }
};

class ScriptedSocket final : public DatagramSocket {
public:
    explicit ScriptedSocket(Network& network) : network(network) {}
    bool Open(const ServerEndpoint& server) override {
        network.openedTo = server;
        ++network.opened;
        open = true;
        return true;
    }
    bool IsOpen() const override { return open; }
    bool Send(ByteView datagram) override {
        network.fromGame.emplace_back(datagram.begin(), datagram.end());
        return true;
    }
    Received Receive(std::span<std::uint8_t> buffer) override {
        if (!open) return {};
        if (network.refuseNext) {
            network.refuseNext = false;
            return {Status::Error, 0};
        }
        while (!network.toGame.empty()) {
            Bytes datagram = std::move(network.toGame.front());
            network.toGame.pop_front();
            if (datagram.size() > buffer.size()) continue;
            std::copy(datagram.begin(), datagram.end(), buffer.begin());
            return {Status::Datagram, datagram.size()};
        }
        return {};
    }
    void Close() override {
        if (open) ++network.closed;
        open = false;
    }

private:
    Network& network;
    bool open = false;
};

inline DatagramSocketFactory SocketsOn(Network& network) {
    return [&network] { return std::make_unique<ScriptedSocket>(network); };
}

}  // namespace ranking::testing
