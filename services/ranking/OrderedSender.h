#pragma once
// The sending side of the reliable ordered channel: numbers the packets in sending order, keeps
// at most 64 of them unacknowledged on the wire, and sends each again until it is acknowledged.

#include <cstdint>
#include <deque>
#include <functional>

#include "services/ranking/PacketFormat.h"

namespace ranking {

class OrderedSender {
public:
    // The datagram size in use: the UDP payload every peer takes without probing.
    static constexpr std::size_t kDatagramSize = 508;

    // Queues one payload as one packet, or as fragments when it does not fit one datagram. False
    // (nothing queued) for a payload beyond 65,535 fragments.
    bool Queue(std::uint8_t connectionNumber, ByteView payload);
    // Sends what the window allows: packets never sent, and packets unacknowledged for
    // `resendAfterMs`.
    void Transmit(std::int64_t nowMs, std::int64_t resendAfterMs, const std::function<void(ByteView)>& send);
    void Acknowledge(const Ack& ack);

    std::size_t Unacknowledged() const { return pending.size(); }
    void Reset();

private:
    struct Pending {
        std::uint16_t sequence = 0;
        Bytes datagram;
        bool acknowledged = false;
        std::optional<std::int64_t> sentAtMs;
    };

    std::deque<Pending> pending;  // in sequence order, from the oldest unacknowledged
    std::uint16_t nextSequence = 0;
    std::uint16_t nextFragmentId = 0;
};

}  // namespace ranking
