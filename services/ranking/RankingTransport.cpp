/*
 * Keeps one connection to the ranking server over datagrams. Connect sends the first request and
 * Poll does the rest: it reads what has arrived, answers it, runs the timers and hands back the
 * events gathered since the last call. Between polls nothing is acknowledged, resent or timed out,
 * so the owner has to keep polling. Failures come back as events, and Stop ends the transport,
 * since nothing here raises the running flag again.
 */
#include "services/ranking/RankingTransport.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/settings/Settings.h"

namespace ranking {

// Values below 1 are raised to 1: a retry time of 0 or -5 becomes 1 ms, and at least one connect
// attempt is made.
TransportTimers TransportTimers::FromSettings() {
    const settings::Settings& current = settings::Current();
    const TransportTimers defaults;
    TransportTimers timers;
    timers.connectRetryMs = std::max<std::int64_t>(1, current.GetInt64("rankingServer.timers.connectRetryMs", defaults.connectRetryMs));
    timers.connectAttempts = std::max(1, current.GetInt("rankingServer.timers.connectAttempts", defaults.connectAttempts));
    timers.resendMs = std::max<std::int64_t>(1, current.GetInt64("rankingServer.timers.resendMs", defaults.resendMs));
    timers.pingMs = std::max<std::int64_t>(1, current.GetInt64("rankingServer.timers.pingMs", defaults.pingMs));
    timers.silenceTimeoutMs =
        std::max<std::int64_t>(1, current.GetInt64("rankingServer.timers.silenceTimeoutMs", defaults.silenceTimeoutMs));
    return timers;
}

// The monotonic clock measures intervals, while the UTC ticks name connections and fill pongs. The
// receive buffer is reused, so a view of a datagram holds only until the next Receive.
RankingTransport::RankingTransport(DatagramSocketFactory socketFactory, TransportTimers timers, MonotonicClock clock,
                                   UtcTicksClock utcTicks, ReassemblyLimits limits)
    : socketFactory(std::move(socketFactory)),
      timers(timers),
      clock(std::move(clock)),
      utcTicks(std::move(utcTicks)),
      receiveBuffer(kReceiveBufferBytes),
      receiver(limits) {}

// Does nothing after Stop or while a connection is open or being made. A failure to start shows up
// as a Disconnected event in the next Poll.
void RankingTransport::Connect(const std::string& host, std::uint16_t port, const std::string& serverKey) {
    if (!running || state == State::Connecting || state == State::Connected) return;
    const auto endpoint = ServerEndpoint::FromText(host, port);
    if (!endpoint) {
        logging::Error("ranking > the ranking server's host is not an IP address: \"{0}\"", host);
        events.push_back({TransportEvent::Kind::Disconnected, DisconnectReason::ConnectFailed, {}});
        return;
    }
    // A new connection to the server of the last one takes the next connection number.
    connectionNumber = (state == State::Disconnected && server == endpoint)
                           ? static_cast<std::uint8_t>((connectionNumber + 1) % kConnectionNumbers)
                           : 0;
    if (!socket || !socket->IsOpen() || server != endpoint) {
        socket = socketFactory();
        if (!socket->Open(*endpoint)) {
            events.push_back({TransportEvent::Kind::Disconnected, DisconnectReason::ConnectFailed, {}});
            return;
        }
    }
    server = endpoint;
    key = serverKey;
    // The connect time names the connection; two in a row never share one.
    connectTime = std::max(utcTicks(), connectTime + 1);
    state = State::Connecting;
    receiver.Reset();
    sender.Reset();
    connectAttemptsSent = 0;
    SendConnectRequest();
}

void RankingTransport::SendConnectRequest() {
    ++connectAttemptsSent;
    lastConnectRequestMs = clock();
    SendDatagram(ConnectRequestPacket(connectionNumber, connectTime, *server, key));
}

// True means queued, not delivered. The first transmission happens here instead of at the next
// Poll; RunTimers calls the same Transmit for resends.
bool RankingTransport::Send(ByteView payload) {
    if (state != State::Connected) return false;
    if (!sender.Queue(connectionNumber, payload)) {
        logging::Error("ranking > a message of {0} bytes is too large to send", payload.size());
        return false;
    }
    sender.Transmit(clock(), timers.resendMs, [this](ByteView datagram) { SendDatagram(datagram); });
    return true;
}

void RankingTransport::Stop() {
    if (state == State::Connecting || state == State::Connected) {
        // Has to go out before the socket closes, so the server can learn of the end. The events
        // are cleared below, so the owner gets no Disconnected event for its own Stop.
        SendDatagram(DisconnectPacket(connectionNumber, connectTime));
        state = State::Disconnected;
    }
    if (socket) socket->Close();
    receiver.Reset();
    sender.Reset();
    events.clear();
    ackDue = false;
    running = false;
}

std::vector<TransportEvent> RankingTransport::Poll(std::int64_t waitMs) {
    if (running && socket && socket->IsOpen()) {
        // The bound keeps a steady stream of datagrams from holding back the timers.
        for (int i = 0; i < kDatagramsPerPoll; ++i) {
            auto received = socket->Receive(receiveBuffer);
            // Waits only when the first read finds nothing, and for one second at most: a waitMs
            // of 5000 still waits no longer than 1000.
            if (received.status == DatagramSocket::Status::Nothing && i == 0 && waitMs > 0 &&
                socket->WaitReadable(static_cast<int>(std::min<std::int64_t>(waitMs, 1000)))) {
                received = socket->Receive(receiveBuffer);
            }
            if (received.status == DatagramSocket::Status::Nothing) break;
            if (received.status == DatagramSocket::Status::Error) {
                // An error ends the reading but not the connection; the timers below decide
                // whether it is lost.
                events.push_back({TransportEvent::Kind::NetworkError, {}, {}});
                break;
            }
            HandleDatagram(ByteView(receiveBuffer.data(), received.size));
        }
        // Runs after the reads, so one ack can cover all that arrived in this poll and the silence
        // test sees the newest time.
        RunTimers();
    }
    return std::exchange(events, {});
}

void RankingTransport::HandleDatagram(ByteView datagram, bool insideMerged) {
    const auto head = ReadHead(datagram);
    if (!head) return;
    if (head->kind == PacketKind::Merged) {
        if (insideMerged) return;  // one level only
        for (ByteView inner : SplitMerged(datagram)) HandleDatagram(inner, true);
        return;
    }
    if (state == State::Connecting) {
        HandleConnecting(*head, datagram);
    } else if (state == State::Connected) {
        // Any datagram with a readable head restarts the silence count, pongs included.
        lastHeardMs = clock();
        HandleConnected(*head, datagram);
    }
}

void RankingTransport::HandleConnecting(const PacketHead& head, ByteView datagram) {
    if (head.kind == PacketKind::InvalidProtocol) {
        logging::Warning("ranking > the ranking server refused the protocol");
        Drop(DisconnectReason::InvalidProtocol);
        return;
    }
    if (head.kind != PacketKind::ConnectAccept) return;
    const auto accept = ReadConnectAccept(datagram);
    // The accept must carry our connect time, so a late accept for an earlier connection is
    // ignored.
    if (!accept || accept->connectionId != connectTime) return;
    connectionNumber = accept->connectionNumber;
    state = State::Connected;
    // Both counts start now; values left from an earlier connection could cause a time-out at
    // once.
    lastHeardMs = lastPingMs = clock();
    events.push_back({TransportEvent::Kind::Connected, {}, {}});
}

void RankingTransport::HandleConnected(const PacketHead& head, ByteView datagram) {
    switch (head.kind) {
        case PacketKind::Channeled:
            // Packets with another number belong to another connection and are dropped.
            if (head.connectionNumber == connectionNumber) HandleChanneled(datagram);
            break;
        case PacketKind::Ack:
            if (const auto ack = ReadAck(datagram); ack && head.connectionNumber == connectionNumber) {
                sender.Acknowledge(*ack);
            }
            break;
        case PacketKind::Ping: {
            WireReader in(datagram.subspan(1));
            SendDatagram(PongPacket(connectionNumber, in.U16(), utcTicks()));
            break;
        }
        case PacketKind::MtuCheck: {
            // The answer keeps the full size of the probe and changes only its head byte.
            Bytes answer(datagram.begin(), datagram.end());
            answer[0] = HeadByte(PacketKind::MtuOk, connectionNumber);
            SendDatagram(answer);
            break;
        }
        case PacketKind::Disconnect: {
            WireReader in(datagram.subspan(1));
            if (in.I64() != connectTime || head.connectionNumber != connectionNumber) break;
            SendDatagram(ShutdownOkPacket(connectionNumber));
            Drop(DisconnectReason::RemoteClose);
            break;
        }
        case PacketKind::PeerNotFound:
            // A lone head byte is a question, answered with our connect time. The longer form is a
            // verdict and ends the connection only if its flag is 1 and it names our connect time.
            if (datagram.size() == 1) {
                SendDatagram(PeerNotFoundAnswer(connectTime));
            } else if (datagram.size() == kPeerNotFoundAnswerSize) {
                WireReader in(datagram.subspan(1));
                const bool confirmed = in.U8() == 1;
                if (confirmed && in.I64() == connectTime) Drop(DisconnectReason::PeerNotFound);
            }
            break;
        default:
            break;  // pongs, MTU answers and the kinds the ranking exchange never uses
    }
}

void RankingTransport::HandleChanneled(ByteView datagram) {
    const auto packet = ReadChanneled(datagram);
    if (!packet || packet->channel != kReliableOrderedChannel) return;
    std::vector<Bytes> delivered;
    // An ack is due for more than new packets: any verdict but OutsideWindow asks for one. One
    // packet may release no payload or several.
    if (receiver.Receive(*packet, delivered) != OrderedReceiver::Verdict::OutsideWindow) ackDue = true;
    for (Bytes& payload : delivered) {
        events.push_back({TransportEvent::Kind::DataReceived, {}, std::move(payload)});
    }
}

void RankingTransport::RunTimers() {
    const std::int64_t now = clock();
    if (state == State::Connecting) {
        if (now - lastConnectRequestMs < timers.connectRetryMs) return;
        // With 3 attempts and a retry time of 500 ms, requests go out at about 0, 500 and 1000 ms
        // and the attempt is given up at about 1500.
        if (connectAttemptsSent >= timers.connectAttempts) {
            Drop(DisconnectReason::ConnectFailed);
        } else {
            SendConnectRequest();
        }
        return;
    }
    if (state != State::Connected) return;
    // Tested first, so a connection given up sends no more acks, resends or pings.
    if (now - lastHeardMs >= timers.silenceTimeoutMs) {
        Drop(DisconnectReason::Timeout);
        return;
    }
    if (ackDue) {
        SendDatagram(AckPacket(connectionNumber, receiver.AckWindowStart(), receiver.AckBits()));
        ackDue = false;
    }
    sender.Transmit(now, timers.resendMs, [this](ByteView datagram) { SendDatagram(datagram); });
    if (now - lastPingMs >= timers.pingMs) {
        lastPingMs = now;
        SendDatagram(PingPacket(connectionNumber, pingSequence));
        // The sum is an int; the cast brings 65535 + 1 back to 0.
        pingSequence = static_cast<std::uint16_t>(pingSequence + 1);
    }
}

// Leaves the socket, endpoint and connection number in place, so Connect to the same server can
// reuse the socket and take the next number.
void RankingTransport::Drop(DisconnectReason reason) {
    state = State::Disconnected;
    receiver.Reset();
    sender.Reset();
    ackDue = false;
    events.push_back({TransportEvent::Kind::Disconnected, reason, {}});
}

void RankingTransport::SendDatagram(ByteView datagram) {
    // Without an open socket the datagram is dropped silently; connect requests and queued
    // messages are sent again by the timers.
    if (socket && socket->IsOpen()) socket->Send(datagram);
}

}  // namespace ranking
