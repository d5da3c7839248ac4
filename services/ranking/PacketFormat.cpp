/*
 * Builds and parses the datagrams of the ranking protocol. Each builder writes the head byte first
 * and then the fields in wire order. The readers go through ReadHead, which proves the kind and
 * the minimum length, before they read the fields behind that byte. Views returned by the readers,
 * such as a payload or the packets of a merged datagram, point into the caller's buffer and live
 * no longer than it does. Sequences live in a ring of 32768 values, so they are compared through
 * SequenceDistance and not with a plain less-than.
 */
#include "services/ranking/PacketFormat.h"

#include <arpa/inet.h>

namespace ranking {

namespace {

constexpr std::uint8_t kKindMask = 0x1f;
constexpr std::uint8_t kFragmentBit = 0x80;
constexpr int kNumberShift = 5;
constexpr std::uint16_t kFamilyIpv4 = 2;   // the wire's own values, not this machine's AF_INET*
constexpr std::uint16_t kFamilyIpv6 = 23;
// Both sizes count the whole address block: 2 family + 2 port + 4 address + 8 zero bytes for IPv4,
// and 2 + 2 + 4 flow + 16 address + 4 scope for IPv6.
constexpr std::uint8_t kIpv4AddressSize = 16;
constexpr std::uint8_t kIpv6AddressSize = 28;

// Indexed by the PacketKind value, so the order must follow the enum. Its length is also the bound
// that ReadHead puts on kinds.
constexpr std::array<std::uint8_t, 18> kHeaderSizes = {1, 4, 4, 3, 11, 14, 11, 9, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

}  // namespace

std::uint16_t NextSequence(std::uint16_t sequence) {
    return static_cast<std::uint16_t>((sequence + 1) % kSequenceCount);
}

// Adding half the ring and one full ring keeps the dividend positive, since % on a negative number
// gives a negative result. Sequence 2 against base 32766: 2 - 32766 + 16384 + 32768 = 16388, less
// 16384 gives 4. Both arguments must be below 32768.
int SequenceDistance(std::uint16_t sequence, std::uint16_t base) {
    const int half = kSequenceCount / 2;
    return ((sequence - base + half + kSequenceCount) % kSequenceCount) - half;
}

std::optional<ServerEndpoint> ServerEndpoint::FromText(std::string_view host, std::uint16_t port) {
    // inet_pton needs a terminated string, which a string_view does not promise.
    const std::string text(host);
    ServerEndpoint endpoint;
    endpoint.port = port;
    if (inet_pton(AF_INET, text.c_str(), endpoint.address.data()) == 1) return endpoint;
    endpoint.ipv6 = true;
    if (inet_pton(AF_INET6, text.c_str(), endpoint.address.data()) == 1) return endpoint;
    return std::nullopt;
}

// Only the low two bits of the number are kept, so it cannot spill into the fragment flag. A
// fragmented Channeled packet on connection 2 gives 0x01 | 0x40 | 0x80 = 0xC1.
std::uint8_t HeadByte(PacketKind kind, std::uint8_t connectionNumber, bool fragmented) {
    return static_cast<std::uint8_t>(static_cast<std::uint8_t>(kind) | ((connectionNumber & 3) << kNumberShift) |
                                     (fragmented ? kFragmentBit : 0));
}

std::size_t HeaderSize(PacketKind kind) { return kHeaderSizes[static_cast<std::size_t>(kind)]; }

std::optional<PacketHead> ReadHead(ByteView datagram) {
    if (datagram.empty()) return std::nullopt;
    const std::uint8_t kind = datagram[0] & kKindMask;
    // The bound must be tested first: five bits can hold up to 31, past the end of the table.
    if (kind >= kHeaderSizes.size() || datagram.size() < kHeaderSizes[kind]) return std::nullopt;
    return PacketHead{static_cast<PacketKind>(kind), static_cast<std::uint8_t>((datagram[0] >> kNumberShift) & 3),
                      (datagram[0] & kFragmentBit) != 0};
}

std::optional<ChanneledPacket> ReadChanneled(ByteView datagram) {
    const auto head = ReadHead(datagram);
    if (!head || head->kind != PacketKind::Channeled) return std::nullopt;
    WireReader in(datagram.subspan(1));
    ChanneledPacket packet;
    packet.sequence = in.U16();
    packet.channel = in.U8();
    // The field has 16 bits but the ring uses 15; a larger value would break the range
    // SequenceDistance relies on.
    if (packet.sequence >= kSequenceCount) return std::nullopt;
    if (head->fragmented) {
        if (datagram.size() < kFragmentHeaderSize) return std::nullopt;
        // Braces evaluate left to right, so the three reads follow the wire order; call
        // parentheses would not guarantee that.
        packet.fragment = FragmentHeader{in.U16(), in.U16(), in.U16()};
    }
    packet.payload = in.Rest();
    return packet;
}

std::optional<ConnectAccept> ReadConnectAccept(ByteView datagram) {
    const auto head = ReadHead(datagram);
    if (!head || head->kind != PacketKind::ConnectAccept || datagram.size() != kAcceptSize) return std::nullopt;
    WireReader in(datagram.subspan(1));
    ConnectAccept accept;
    accept.connectionId = in.I64();
    // The connection number is taken from the body, not from the head byte.
    const std::uint8_t number = in.U8();
    const std::uint8_t reused = in.U8();
    if (number >= kConnectionNumbers || reused > 1) return std::nullopt;
    accept.connectionNumber = number;
    accept.reused = reused == 1;
    return accept;
}

std::optional<Ack> ReadAck(ByteView datagram) {
    const auto head = ReadHead(datagram);
    if (!head || head->kind != PacketKind::Ack || datagram.size() != kAckSize) return std::nullopt;
    WireReader in(datagram.subspan(1));
    Ack ack;
    ack.windowStart = in.U16();
    ack.channel = in.U8();
    ack.bits = in.U64();
    if (ack.windowStart >= kSequenceCount) return std::nullopt;
    return ack;
}

// After the head byte come pairs of a 2-byte length and a packet. The datagram must hold at least
// that head byte. A length of 0 ends the walk, because ReadHead refuses an empty packet, and a
// single leftover byte is ignored.
std::vector<ByteView> SplitMerged(ByteView datagram) {
    std::vector<ByteView> inner;
    WireReader in(datagram.subspan(1));
    while (in.Remaining() >= 2) {
        const std::uint16_t length = in.U16();
        const ByteView packet = in.Take(length);
        if (!in.Ok() || !ReadHead(packet)) break;
        inner.push_back(packet);
    }
    return inner;
}

Bytes ConnectRequestPacket(std::uint8_t connectionNumber, std::int64_t connectTime, const ServerEndpoint& server,
                           std::string_view key) {
    WireWriter out;
    out.U8(HeadByte(PacketKind::ConnectRequest, connectionNumber));
    out.I32(kProtocolId);
    out.I64(connectTime);
    if (server.ipv6) {
        out.U8(kIpv6AddressSize);
        out.U16(kFamilyIpv6);
        // The port alone goes out big-endian, as in a socket address.
        out.U16BigEndian(server.port);
        out.U32(0);  // flow information
        out.Raw(ByteView(server.address.data(), 16));
        out.U32(server.scopeId);
    } else {
        out.U8(kIpv4AddressSize);
        out.U16(kFamilyIpv4);
        out.U16BigEndian(server.port);
        out.Raw(ByteView(server.address.data(), 4));
        // Zero padding that brings the block to its 16 bytes.
        out.U64(0);
    }
    out.Text(key);
    return out.Take();
}

Bytes ChanneledPacketBytes(std::uint8_t connectionNumber, std::uint16_t sequence, ByteView payload) {
    WireWriter out;
    out.U8(HeadByte(PacketKind::Channeled, connectionNumber));
    out.U16(sequence);
    out.U8(kReliableOrderedChannel);
    out.Raw(payload);
    return out.Take();
}

// The flag in the head byte is what tells ReadChanneled to expect the six extra bytes before the
// slice.
Bytes FragmentPacket(std::uint8_t connectionNumber, std::uint16_t sequence, const FragmentHeader& fragment,
                     ByteView slice) {
    WireWriter out;
    out.U8(HeadByte(PacketKind::Channeled, connectionNumber, true));
    out.U16(sequence);
    out.U8(kReliableOrderedChannel);
    out.U16(fragment.id);
    out.U16(fragment.part);
    out.U16(fragment.total);
    out.Raw(slice);
    return out.Take();
}

// 1 + 2 + 1 + 8 + 1 bytes make the 13 that ReadAck demands exactly.
Bytes AckPacket(std::uint8_t connectionNumber, std::uint16_t windowStart, std::uint64_t bits) {
    WireWriter out;
    out.U8(HeadByte(PacketKind::Ack, connectionNumber));
    out.U16(windowStart);
    out.U8(kReliableOrderedChannel);
    out.U64(bits);
    out.U8(0);  // the ninth byte of the field: 64 bits fill only eight
    return out.Take();
}

Bytes PingPacket(std::uint8_t connectionNumber, std::uint16_t pingSequence) {
    WireWriter out;
    out.U8(HeadByte(PacketKind::Ping, connectionNumber));
    out.U16(pingSequence);
    return out.Take();
}

Bytes PongPacket(std::uint8_t connectionNumber, std::uint16_t pingSequence, std::int64_t utcTicks) {
    WireWriter out;
    out.U8(HeadByte(PacketKind::Pong, connectionNumber));
    out.U16(pingSequence);
    out.I64(utcTicks);
    return out.Take();
}

Bytes DisconnectPacket(std::uint8_t connectionNumber, std::int64_t connectTime) {
    WireWriter out;
    out.U8(HeadByte(PacketKind::Disconnect, connectionNumber));
    out.I64(connectTime);
    return out.Take();
}

Bytes ShutdownOkPacket(std::uint8_t connectionNumber) { return {HeadByte(PacketKind::ShutdownOk, connectionNumber)}; }

// The head carries connection number 0 whatever the connection; the connect time identifies it. 1
// + 1 + 8 bytes make 10.
Bytes PeerNotFoundAnswer(std::int64_t connectTime) {
    WireWriter out;
    out.U8(HeadByte(PacketKind::PeerNotFound, 0));
    out.U8(0);
    out.I64(connectTime);
    return out.Take();
}

}  // namespace ranking
