#pragma once
// The receiving side of the reliable ordered channel: the window of 64 sequences, the
// acknowledgement field, delivery in sequence order and the joining of fragments. Pure: it sees
// packets and gives payloads; the transport sends the acks it describes.
//
// The ack window ends at the newest sequence that arrived, and everything before its start has been
// delivered; its bits mark the sequences inside it that arrived (delivered or held).

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "services/ranking/PacketFormat.h"

namespace ranking {

// Caps on what a peer can make the game hold while a message comes in fragments.
struct ReassemblyLimits {
    std::size_t maxParts = 2048;              // total parts one message may announce
    std::size_t maxBytes = 1024 * 1024;       // bytes one message may gather
    std::size_t maxGroups = 4;                // messages gathered at once; the oldest goes first
};

class OrderedReceiver {
public:
    enum class Verdict {
        Accepted,       // new: delivered now or held until its predecessors come
        Duplicate,      // came before: acknowledge again, deliver nothing
        OutsideWindow,  // too far ahead: dropped without a word
    };

    explicit OrderedReceiver(ReassemblyLimits limits = {}) : limits(limits) {}

    // Whole payloads that become deliverable are appended to `delivered`, in order.
    Verdict Receive(const ChanneledPacket& packet, std::vector<Bytes>& delivered);

    std::uint16_t AckWindowStart() const { return ackStart; }
    std::uint64_t AckBits() const { return ackBits; }
    std::size_t HeldBytes() const;
    // Forgets everything, as for a new connection.
    void Reset();

private:
    struct Held {
        std::uint16_t sequence = 0;
        std::optional<FragmentHeader> fragment;
        Bytes payload;
    };
    struct Group {
        std::uint64_t order = 0;  // when its first part came
        std::uint16_t total = 0;
        std::vector<std::optional<Bytes>> parts;
        std::size_t arrived = 0;
        std::size_t bytes = 0;
    };

    void MoveWindowTo(std::uint16_t start);
    void Deliver(const Held& packet, std::vector<Bytes>& delivered);
    void AddFragment(const FragmentHeader& fragment, const Bytes& slice, std::vector<Bytes>& delivered);

    ReassemblyLimits limits;
    std::uint16_t ackStart = 0;
    std::uint64_t ackBits = 0;
    std::uint16_t nextToDeliver = 0;
    std::array<std::optional<Held>, kWindowSize> held{};
    std::map<std::uint16_t, Group> groups;
    std::uint64_t groupsStarted = 0;
};

}  // namespace ranking
