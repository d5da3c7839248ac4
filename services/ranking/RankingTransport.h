#pragma once
// The reliable-UDP connection to the ranking server. It owns no thread: everything it does (reading
// the socket, acknowledging, resending, keeping the connection alive) happens inside Poll, which the
// game calls from the main loop, and Poll hands back what happened since the last call.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/ranking/DatagramSocket.h"
#include "services/ranking/OrderedReceiver.h"
#include "services/ranking/OrderedSender.h"

namespace ranking {

// The reliable layer's timers (settings under "rankingServer.timers").
struct TransportTimers {
    std::int64_t connectRetryMs = 500;   // between connect requests
    int connectAttempts = 20;            // requests before the connection fails (10 s)
    std::int64_t resendMs = 200;         // an unacknowledged packet goes again after this
    std::int64_t pingMs = 1000;          // a ping while connected
    std::int64_t silenceTimeoutMs = 10000;  // nothing heard for this long: the connection is lost

    static TransportTimers FromSettings();
};

enum class DisconnectReason {
    ConnectFailed,     // no accept before the attempts ran out (or no address to send to)
    InvalidProtocol,   // the server speaks another protocol
    RemoteClose,       // the server disconnected
    PeerNotFound,      // the server no longer knows this connection
    Timeout,           // nothing heard for too long
};

struct TransportEvent {
    enum class Kind { Connected, Disconnected, NetworkError, DataReceived };
    Kind kind = Kind::Connected;
    DisconnectReason reason = DisconnectReason::ConnectFailed;
    Bytes payload;  // DataReceived: one whole payload
};

class RankingTransport {
public:
    enum class State { Idle, Connecting, Connected, Disconnected };
    using MonotonicClock = std::function<std::int64_t()>;  // milliseconds
    using UtcTicksClock = std::function<std::int64_t()>;

    // The largest datagram read; a longer one is dropped.
    static constexpr std::size_t kReceiveBufferBytes = 64 * 1024;
    // Datagrams read in one poll, so that a flood cannot hold up a frame.
    static constexpr int kDatagramsPerPoll = 256;

    RankingTransport(DatagramSocketFactory socketFactory, TransportTimers timers, MonotonicClock clock,
                     UtcTicksClock utcTicks, ReassemblyLimits limits = {});

    bool IsRunning() const { return running; }
    void Start() { running = true; }
    // Starts connecting unless a connection is connected or connecting.
    void Connect(const std::string& host, std::uint16_t port, const std::string& key);
    // Queues one payload on the reliable ordered channel and sends it. False when not connected or
    // the payload is too large.
    bool Send(ByteView payload);
    // One disconnect for a live connection, then the socket closes; nothing more is reported.
    void Stop();
    // `waitMs`: how long the socket may be waited on when nothing has arrived yet.
    std::vector<TransportEvent> Poll(std::int64_t waitMs = 0);

    State GetState() const { return state; }
    std::int64_t ConnectTime() const { return connectTime; }
    std::uint8_t ConnectionNumber() const { return connectionNumber; }

private:
    void HandleDatagram(ByteView datagram, bool insideMerged = false);
    void HandleConnecting(const PacketHead& head, ByteView datagram);
    void HandleConnected(const PacketHead& head, ByteView datagram);
    void HandleChanneled(ByteView datagram);
    void RunTimers();
    void Drop(DisconnectReason reason);
    void SendDatagram(ByteView datagram);
    void SendConnectRequest();

    DatagramSocketFactory socketFactory;
    TransportTimers timers;
    MonotonicClock clock;
    UtcTicksClock utcTicks;
    std::unique_ptr<DatagramSocket> socket;
    Bytes receiveBuffer;

    bool running = false;
    State state = State::Idle;
    std::optional<ServerEndpoint> server;
    std::string key;
    std::int64_t connectTime = 0;
    std::uint8_t connectionNumber = 0;
    int connectAttemptsSent = 0;
    std::int64_t lastConnectRequestMs = 0;
    std::int64_t lastHeardMs = 0;
    std::int64_t lastPingMs = 0;
    std::uint16_t pingSequence = 0;
    bool ackDue = false;

    OrderedReceiver receiver;
    OrderedSender sender;
    std::vector<TransportEvent> events;
};

}  // namespace ranking
