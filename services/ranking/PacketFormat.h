#pragma once
// The ranking server's datagrams, byte for byte. Byte 0 of each holds the packet kind (bits 0-4),
// the connection number (bits 5-6) and, on a channeled packet, the fragment flag (bit 7).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/ranking/WireCodec.h"

namespace ranking {

enum class PacketKind : std::uint8_t {
    Unreliable = 0,
    Channeled = 1,
    Ack = 2,
    Ping = 3,
    Pong = 4,
    ConnectRequest = 5,
    ConnectAccept = 6,
    Disconnect = 7,
    UnconnectedMessage = 8,
    MtuCheck = 9,
    MtuOk = 10,
    Broadcast = 11,
    Merged = 12,
    ShutdownOk = 13,
    PeerNotFound = 14,
    InvalidProtocol = 15,
    NatMessage = 16,
    Empty = 17,
};

inline constexpr std::int32_t kProtocolId = 11;
// The reliable ordered channel: channel number 0 × 4 + delivery kind 2. The only one the game uses.
inline constexpr std::uint8_t kReliableOrderedChannel = 2;
inline constexpr int kSequenceCount = 32768;  // sequences run 0..32767, then 0 again
inline constexpr int kWindowSize = 64;
inline constexpr std::size_t kChanneledHeaderSize = 4;
inline constexpr std::size_t kFragmentHeaderSize = 10;  // channeled header and fragment id, part, total
inline constexpr std::size_t kAckSize = 13;
inline constexpr std::size_t kAcceptSize = 11;
inline constexpr std::size_t kPeerNotFoundAnswerSize = 10;
inline constexpr std::uint8_t kConnectionNumbers = 4;

std::uint16_t NextSequence(std::uint16_t sequence);
// How far `sequence` lies after `base`, in -16384..16383 (negative: before it).
int SequenceDistance(std::uint16_t sequence, std::uint16_t base);

// The server as the game addresses it: an IPv4 or IPv6 address (network order) and a port.
struct ServerEndpoint {
    bool ipv6 = false;
    std::array<std::uint8_t, 16> address{};  // IPv4 uses the first 4
    std::uint16_t port = 0;
    std::uint32_t scopeId = 0;

    // A literal address ("127.0.0.1", "::1"); host names are not looked up.
    static std::optional<ServerEndpoint> FromText(std::string_view host, std::uint16_t port);
    friend bool operator==(const ServerEndpoint&, const ServerEndpoint&) = default;
};

struct PacketHead {
    PacketKind kind = PacketKind::Unreliable;
    std::uint8_t connectionNumber = 0;
    bool fragmented = false;
};

std::uint8_t HeadByte(PacketKind kind, std::uint8_t connectionNumber, bool fragmented = false);
// None for an empty datagram, a kind above 17, or one shorter than its kind's header.
std::optional<PacketHead> ReadHead(ByteView datagram);
std::size_t HeaderSize(PacketKind kind);

struct FragmentHeader {
    std::uint16_t id = 0;
    std::uint16_t part = 0;
    std::uint16_t total = 0;
};

struct ChanneledPacket {
    std::uint16_t sequence = 0;
    std::uint8_t channel = 0;
    std::optional<FragmentHeader> fragment;
    ByteView payload;  // points into the datagram
};

// None for a datagram that is no channeled packet or a fragment shorter than its header.
std::optional<ChanneledPacket> ReadChanneled(ByteView datagram);

struct ConnectAccept {
    std::int64_t connectionId = 0;
    std::uint8_t connectionNumber = 0;
    bool reused = false;
};

// None unless exactly 11 bytes with a connection number of 0..3 and a reused flag of 0 or 1.
std::optional<ConnectAccept> ReadConnectAccept(ByteView datagram);

struct Ack {
    std::uint16_t windowStart = 0;
    std::uint8_t channel = 0;
    std::uint64_t bits = 0;  // bit (s mod 64) acknowledges sequence s; byte 12 is not read

    static bool Acknowledges(std::uint64_t bits, std::uint16_t sequence) {
        return (bits >> (sequence % kWindowSize)) & 1u;
    }
};

std::optional<Ack> ReadAck(ByteView datagram);

// The inner packets of a merged datagram, in order; stops at an inner length that runs past the
// datagram or at an inner packet too short for its kind (the packets before it stay).
std::vector<ByteView> SplitMerged(ByteView datagram);

Bytes ConnectRequestPacket(std::uint8_t connectionNumber, std::int64_t connectTime, const ServerEndpoint& server,
                           std::string_view key);
Bytes ChanneledPacketBytes(std::uint8_t connectionNumber, std::uint16_t sequence, ByteView payload);
Bytes FragmentPacket(std::uint8_t connectionNumber, std::uint16_t sequence, const FragmentHeader& fragment,
                     ByteView slice);
Bytes AckPacket(std::uint8_t connectionNumber, std::uint16_t windowStart, std::uint64_t bits);
Bytes PingPacket(std::uint8_t connectionNumber, std::uint16_t pingSequence);
Bytes PongPacket(std::uint8_t connectionNumber, std::uint16_t pingSequence, std::int64_t utcTicks);
Bytes DisconnectPacket(std::uint8_t connectionNumber, std::int64_t connectTime);
Bytes ShutdownOkPacket(std::uint8_t connectionNumber);
// The game's answer to the server's "peer not found": kind 14, 0, the connection's connect time.
Bytes PeerNotFoundAnswer(std::int64_t connectTime);

}  // namespace ranking
