/*
 * Turns payloads into ready datagrams and keeps each until it is acknowledged. Queue encodes and
 * numbers them at the back of `pending`, Transmit sends from the front, and Acknowledge marks
 * entries and pops the finished front, which lets later ones into the window.
 */
#include "services/ranking/OrderedSender.h"

#include <algorithm>

namespace ranking {

bool OrderedSender::Queue(std::uint8_t connectionNumber, ByteView payload) {
    if (kChanneledHeaderSize + payload.size() <= kDatagramSize) {
        pending.push_back({nextSequence, ChanneledPacketBytes(connectionNumber, nextSequence, payload), false, std::nullopt});
        nextSequence = NextSequence(nextSequence);
        return true;
    }
    constexpr std::size_t slice = kDatagramSize - kFragmentHeaderSize;
    // Rounds up: 1000 bytes in slices of 498 make 3 parts of 498, 498 and 4 bytes.
    const std::size_t parts = (payload.size() + slice - 1) / slice;
    if (parts > 0xffff) return false;
    const FragmentHeader base{nextFragmentId++, 0, static_cast<std::uint16_t>(parts)};
    for (std::size_t part = 0; part < parts; ++part) {
        FragmentHeader header = base;
        header.part = static_cast<std::uint16_t>(part);
        const ByteView bytes = payload.subspan(part * slice, std::min(slice, payload.size() - part * slice));
        pending.push_back({nextSequence, FragmentPacket(connectionNumber, nextSequence, header, bytes), false, std::nullopt});
        nextSequence = NextSequence(nextSequence);
    }
    return true;
}

void OrderedSender::Transmit(std::int64_t nowMs, std::int64_t resendAfterMs,
                             const std::function<void(ByteView)>& send) {
    // Entries acknowledged out of order still count here, so what is sent stays within 64
    // sequences of the oldest unacknowledged one.
    const std::size_t window = std::min<std::size_t>(pending.size(), kWindowSize);
    for (std::size_t i = 0; i < window; ++i) {
        Pending& packet = pending[i];
        if (packet.acknowledged || (packet.sentAtMs && nowMs - *packet.sentAtMs < resendAfterMs)) continue;
        packet.sentAtMs = nowMs;
        send(packet.datagram);
    }
}

void OrderedSender::Acknowledge(const Ack& ack) {
    if (ack.channel != kReliableOrderedChannel) return;
    for (Pending& packet : pending) {
        // The distance survives the wrap: sequence 32767 against a window start of 2 gives -3, so
        // it counts as delivered.
        const int fromStart = SequenceDistance(packet.sequence, ack.windowStart);
        // Before the receiver's window: delivered. Inside it: its bit says.
        if ((fromStart < 0 && fromStart >= -kWindowSize) ||
            (fromStart >= 0 && fromStart < kWindowSize && Ack::Acknowledges(ack.bits, packet.sequence))) {
            packet.acknowledged = true;
        }
    }
    while (!pending.empty() && pending.front().acknowledged) pending.pop_front();
}

void OrderedSender::Reset() {
    pending.clear();
    nextSequence = 0;
    nextFragmentId = 0;
}

}  // namespace ranking
