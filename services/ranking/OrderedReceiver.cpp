/*
 * Puts numbered packets back in order and joins fragments into whole messages. Receive drops
 * repeats by a bit window starting at ackStart, parks early packets in held, and when
 * nextToDeliver arrives hands it on with the held ones that follow directly. Deliver passes a
 * plain payload through and gives a fragment to AddFragment, which delivers once the group's last
 * part is in.
 */
#include "services/ranking/OrderedReceiver.h"

namespace ranking {

namespace {

// The sequences of one window each get a bit of their own, as long as kWindowSize is at most 64.
std::uint64_t SlotBit(std::uint16_t sequence) { return std::uint64_t{1} << (sequence % kWindowSize); }

}  // namespace

OrderedReceiver::Verdict OrderedReceiver::Receive(const ChanneledPacket& packet, std::vector<Bytes>& delivered) {
    const std::uint16_t sequence = packet.sequence;
    const int fromStart = SequenceDistance(sequence, ackStart);
    if (fromStart < 0) return Verdict::Duplicate;  // before the window: delivered long ago
    if (fromStart >= kWindowSize) {
        // Newer than the window: it may move forward only as far as the oldest undelivered packet.
        if (SequenceDistance(sequence, nextToDeliver) >= kWindowSize) return Verdict::OutsideWindow;
        // Makes the packet the last of the window. Were kWindowSize 4, sequence 6 would move the
        // start to 3; adding kSequenceCount keeps the sum from going below zero just after the
        // numbers wrap.
        MoveWindowTo(static_cast<std::uint16_t>((sequence - (kWindowSize - 1) + kSequenceCount) % kSequenceCount));
    }
    if (ackBits & SlotBit(sequence)) return Verdict::Duplicate;
    ackBits |= SlotBit(sequence);

    Held arrived{sequence, packet.fragment, Bytes(packet.payload.begin(), packet.payload.end())};
    if (sequence != nextToDeliver) {
        held[sequence % kWindowSize] = std::move(arrived);
        return Verdict::Accepted;
    }
    Deliver(arrived, delivered);
    nextToDeliver = NextSequence(nextToDeliver);
    // Sequences kWindowSize apart share a slot, so the number is compared as well.
    for (auto* waiting = &held[nextToDeliver % kWindowSize]; *waiting && (*waiting)->sequence == nextToDeliver;
         waiting = &held[nextToDeliver % kWindowSize]) {
        const Held next = std::move(**waiting);
        waiting->reset();
        Deliver(next, delivered);
        nextToDeliver = NextSequence(nextToDeliver);
    }
    return Verdict::Accepted;
}

void OrderedReceiver::MoveWindowTo(std::uint16_t start) {
    while (ackStart != start) {
        // The bit must be free for the sequence kWindowSize later, or that one would pass for a
        // duplicate.
        ackBits &= ~SlotBit(ackStart);
        ackStart = NextSequence(ackStart);
    }
}

void OrderedReceiver::Deliver(const Held& packet, std::vector<Bytes>& delivered) {
    if (packet.fragment) {
        AddFragment(*packet.fragment, packet.payload, delivered);
    } else {
        delivered.push_back(packet.payload);
    }
}

void OrderedReceiver::AddFragment(const FragmentHeader& fragment, const Bytes& slice, std::vector<Bytes>& delivered) {
    if (fragment.total == 0 || fragment.part >= fragment.total || fragment.total > limits.maxParts) return;
    auto found = groups.find(fragment.id);
    if (found == groups.end()) {
        if (groups.size() >= limits.maxGroups) {
            auto oldest = groups.begin();
            // Ids do not tell age; order does, since groupsStarted rises with each new group.
            for (auto it = groups.begin(); it != groups.end(); ++it) {
                if (it->second.order < oldest->second.order) oldest = it;
            }
            groups.erase(oldest);
        }
        Group group;
        group.order = groupsStarted++;
        group.total = fragment.total;
        group.parts.resize(fragment.total);
        found = groups.emplace(fragment.id, std::move(group)).first;
    }
    Group& group = found->second;
    if (fragment.total != group.total || group.parts[fragment.part]) return;  // another message's total, or a repeat
    // Tested before the slice is stored; going over the limit discards the whole group, earlier
    // parts included.
    if (group.bytes + slice.size() > limits.maxBytes) {
        groups.erase(found);
        return;
    }
    group.parts[fragment.part] = slice;
    group.bytes += slice.size();
    if (++group.arrived < group.total) return;

    // Parts are joined by index. The group is a reference into the map, so it must not be used
    // after the erase.
    Bytes joined;
    joined.reserve(group.bytes);
    for (const auto& part : group.parts) joined.insert(joined.end(), part->begin(), part->end());
    groups.erase(found);
    delivered.push_back(std::move(joined));
}

std::size_t OrderedReceiver::HeldBytes() const {
    std::size_t bytes = 0;
    for (const auto& packet : held) {
        if (packet) bytes += packet->payload.size();
    }
    // Joined groups have left the map, so these are parts still waiting for the rest.
    for (const auto& [id, group] : groups) bytes += group.bytes;
    return bytes;
}

void OrderedReceiver::Reset() {
    ackStart = 0;
    ackBits = 0;
    nextToDeliver = 0;
    held = {};
    groups.clear();
    groupsStarted = 0;
}

}  // namespace ranking
