// The ranking server's datagrams and encodings, byte for byte.

#include <gtest/gtest.h>

#include "services/ranking/PacketFormat.h"
#include "services/ranking/RankingMessages.h"
#include "tests/services/ranking/ExpectedBytes.h"

namespace ranking {
namespace {

using testing::Cat;
using testing::Expected;
using testing::I32;
using testing::I64;
using testing::Le;
using testing::Str;

// Compares what the packet and message writers produce with literal bytes, and feeds the readers
// both well-formed and damaged datagrams. The packet tests come first, followed by the message
// type ids and the text, array and boolean encodings that message bodies are built from. Numbers
// are little-endian, with the port in the connect request as the exception. The tests share no
// state. An expected value that has to change means a changed protocol, which the server must
// follow.
TEST(RankingWire, ConnectRequestToAnIpv4ServerIs39Bytes) {
    const auto server = ServerEndpoint::FromText("127.0.0.1", 6000);
    ASSERT_TRUE(server);
    const Bytes request = ConnectRequestPacket(0, 0x0102030405060708, *server, "qelvo");
    const Expected expected = {0x05, 0x0b, 0x00, 0x00, 0x00,                          // kind, protocol 11
                               0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01,        // connect time
                               0x10, 0x02, 0x00, 0x17, 0x70, 0x7f, 0x00, 0x00, 0x01,  // size, family 2, port, address
                               0, 0, 0, 0, 0, 0, 0, 0,                                // padding
                               0x05, 0x00, 0x00, 0x00, 'q', 'e', 'l', 'v', 'o'};
    EXPECT_EQ(request, expected);
    EXPECT_EQ(request.size(), 39u);
    EXPECT_EQ(ConnectRequestPacket(3, 1, *server, "qelvo")[0], 0x65) << "connection number in bits 5-6";
}

TEST(RankingWire, ConnectRequestToAnIpv6ServerWritesFamily23) {
    const auto server = ServerEndpoint::FromText("::1", 6000);
    ASSERT_TRUE(server);
    const Bytes request = ConnectRequestPacket(0, 7, *server, "qelvo");
    // 14 bytes up to and including the size byte, 28 for the IPv6 address block, then a four-byte
    // count and the five characters of the key.
    ASSERT_EQ(request.size(), 14u + 28u + 9u);
    EXPECT_EQ(request[13], 28);
    // Family 23 is little-endian but port 6000 (0x1770) is written high byte first. Four zero
    // bytes separate the port from the address, which therefore starts at 14 + 8.
    EXPECT_EQ((Expected{request.begin() + 14, request.begin() + 22}), (Expected{23, 0, 0x17, 0x70, 0, 0, 0, 0}));
    EXPECT_EQ(request[14 + 8 + 15], 1) << "the last address byte of ::1";
    // Only numeric addresses are parsed; a host name gives no endpoint.
    EXPECT_FALSE(ServerEndpoint::FromText("ranking.example", 6000)) << "no name lookups on the main loop";
}

TEST(RankingWire, ConnectAcceptIsReadOnlyWhenWellFormed) {
    // 1 + 8 + 1 + 1 = 11 bytes, using the highest connection number, 3, and the reused flag set.
    // The rejected cases change the length, one field or the kind.
    const Expected good = Cat({{0x06}, I64(42), {3, 1}});
    struct Case {
        const char* name;
        Expected datagram;
        bool accepted;
    } cases[] = {
        {"11 bytes, number 3, reused", good, true},
        {"12 bytes", Cat({good, {0}}), false},
        {"10 bytes", Expected(good.begin(), good.end() - 1), false},
        {"number 4", Cat({{0x06}, I64(42), {4, 0}}), false},
        {"reused 2", Cat({{0x06}, I64(42), {0, 2}}), false},
        {"another kind", Cat({{0x07}, I64(42), {0, 0}}), false},
    };
    for (const Case& c : cases) {
        const auto accept = ReadConnectAccept(c.datagram);
        EXPECT_EQ(accept.has_value(), c.accepted) << c.name;
        // Only the first case is accepted, so the values checked here are those of the good
        // datagram.
        if (accept) {
            EXPECT_EQ(accept->connectionId, 42);
            EXPECT_EQ(accept->connectionNumber, 3);
            EXPECT_TRUE(accept->reused);
        }
    }
}

TEST(RankingWire, AckBitsSitAtSequenceMod64AndByte12IsZero) {
    // Sequences 0, 9, 63 and 64 + 10 = 74 (slot 10).
    const std::uint64_t bits = (1ull << 0) | (1ull << 9) | (1ull << 63) | (1ull << 10);
    // 0x42 is kind 2 with connection number 2. The bits start at byte 4, lowest first: slot 0
    // gives 0x01, slots 9 and 10 share byte 5 as 0x02 + 0x04 = 0x06, and slot 63 is the top bit of
    // byte 11.
    const Expected expected = {0x42, 0x22, 0x00, 0x02, 0x01, 0x06, 0, 0, 0, 0, 0, 0x80, 0x00};
    EXPECT_EQ(AckPacket(2, 0x22, bits), expected);

    // The writer leaves byte 12 zero, but the reader must accept any value there without letting
    // it reach the bits.
    Expected withByte12 = expected;
    withByte12[12] = 0xff;
    const auto read = ReadAck(withByte12);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->windowStart, 0x22);
    EXPECT_EQ(read->bits, bits) << "byte 12 is ignored";
    // 74 mod 64 is slot 10, which is set; 75 falls on slot 11, which is clear.
    EXPECT_TRUE(Ack::Acknowledges(read->bits, 74));
    EXPECT_FALSE(Ack::Acknowledges(read->bits, 75));
    EXPECT_FALSE(ReadAck(Cat({expected, {0}}))) << "an ack is exactly 13 bytes";
}

TEST(RankingWire, ChanneledAndFragmentHeaders) {
    const Expected payload = {0xaa, 0xbb};
    EXPECT_EQ(ChanneledPacketBytes(1, 0x1234, payload), (Expected{0x21, 0x34, 0x12, 0x02, 0xaa, 0xbb}));
    // The fragment fields follow the four-byte header as id, part and total, two bytes each, so
    // the payload starts at byte 10. 0xa1 adds the fragment bit 0x80 to the 0x21 of a whole
    // packet.
    const Bytes fragment = FragmentPacket(1, 5, {0x0102, 3, 7}, payload);
    EXPECT_EQ(fragment, (Expected{0xa1, 0x05, 0x00, 0x02, 0x02, 0x01, 0x03, 0x00, 0x07, 0x00, 0xaa, 0xbb}));

    const auto read = ReadChanneled(fragment);
    ASSERT_TRUE(read && read->fragment);
    EXPECT_EQ(read->sequence, 5);
    EXPECT_EQ(read->fragment->id, 0x0102);
    EXPECT_EQ(read->fragment->part, 3);
    EXPECT_EQ(read->fragment->total, 7);
    EXPECT_EQ(Expected(read->payload.begin(), read->payload.end()), payload);
    // Nine bytes cut the total in half. Without the fragment bit, four bytes would already be a
    // complete header.
    EXPECT_FALSE(ReadChanneled(Expected(fragment.begin(), fragment.begin() + 9))) << "a fragment under 10 bytes";
}

TEST(RankingWire, SmallPackets) {
    EXPECT_EQ(PingPacket(1, 0x0304), (Expected{0x23, 0x04, 0x03}));
    // A pong repeats the ping's two-byte sequence before the time, 11 bytes in all.
    EXPECT_EQ(PongPacket(0, 7, 0x0102030405060708), Cat({{0x04, 7, 0}, I64(0x0102030405060708)}));
    EXPECT_EQ(DisconnectPacket(2, 99), Cat({{0x47}, I64(99)}));
    EXPECT_EQ(ShutdownOkPacket(0), (Expected{0x0d}));
    EXPECT_EQ(PeerNotFoundAnswer(99), Cat({{0x0e, 0}, I64(99)}));
}

TEST(RankingWire, DatagramsShorterThanTheirHeaderOrOfUnknownKindAreNotRead) {
    // The cases sit at the edges of the header lengths: a channeled packet needs 4 bytes and may
    // have no payload, a pong of 10 is one short, a disconnect is complete at 9 and a shutdown
    // answer at 1. Kinds 18 and 31 are refused at any length.
    struct Case {
        Expected datagram;
        bool readable;
    } cases[] = {
        {{}, false},
        {{18}, false},
        {{31}, false},
        {{0x01, 0, 0}, false},
        {{0x01, 0, 0, 2}, true},
        {{0x04, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false},
        {{0x07, 1, 2, 3, 4, 5, 6, 7, 8}, true},
        {{0x0d}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadHead(c.datagram).has_value(), c.readable) << c.datagram.size();
}

TEST(RankingWire, TypeIdsAreFnv1aOverUtf16CodeUnits) {
    // This also requires the id to be a compile-time constant.
    static_assert(RequestRankListData_v62::TypeId == 0x7a8f83c980eac7e1ULL);
    struct Case {
        std::uint64_t id;
        std::uint64_t expected;
    } cases[] = {
        {RequestCheckServerVersionData_v62::TypeId, 0x4e0c78308c53928aULL},
        {RequestRankData_v62::TypeId, 0xe60ee745929e2329ULL},
        {RequestRankListData_v62::TypeId, 0x7a8f83c980eac7e1ULL},
        {RequestReflashRankData_v62::TypeId, 0x3e2a3e7300dfcc70ULL},
        {ResponseCheckServerVersion_v62::TypeId, 0xde323524c1c5dbf6ULL},
        {ResponseInputData_v62::TypeId, 0xce8c01d5f3a75d17ULL},
        {ResponseRankListData_v62::TypeId, 0x83f57df0c0e99a3dULL},
        {ResponseReflashRankData_v62::TypeId, 0xb183833cf769f02cULL},
    };
    for (const Case& c : cases) EXPECT_EQ(c.id, c.expected);
    const Bytes payload = EncodeMessage(RequestRankListData_v62{});
    // A message starts with its type id, lowest byte first, so 0x7a8f83c980eac7e1 begins with
    // 0xe1. The receiver picks the message type from these eight bytes.
    EXPECT_EQ(Expected(payload.begin(), payload.begin() + 8), (Expected{0xe1, 0xc7, 0xea, 0x80, 0xc9, 0x83, 0x8f, 0x7a}));
}

TEST(RankingWire, TextAndArrayEncodings) {
    WireWriter out;
    out.Text("");
    out.TextArray({});
    out.TextArray({"", "ab"});
    // A text has a four-byte count and an array a two-byte one. An empty text is its zero count
    // alone, also as an array element.
    EXPECT_EQ(out.Written(), Cat({I32(0), {0, 0}, {2, 0}, I32(0), Str("ab")}));

    // A negative count reads as an empty text and the reader stays usable, whereas a count larger
    // than the remaining bytes makes it fail.
    struct Case {
        const char* name;
        Expected bytes;
        std::string text;
        bool ok;
    } texts[] = {
        {"negative count", I32(-5), "", true},
        {"count past the end", Cat({I32(3), {'a', 'b'}}), "", false},
        {"huge count", I32(0x7fffffff), "", false},
        {"utf-8", Str("\xea\xb0\x80"), "\xea\xb0\x80", true},
    };
    for (const Case& c : texts) {
        WireReader in(c.bytes);
        EXPECT_EQ(in.Text(), c.text) << c.name;
        EXPECT_EQ(in.Ok(), c.ok) << c.name;
    }
    // The count claims 65535 texts but one follows. The result is empty, not the part that could
    // be read, so callers have to look at Ok to tell this from a real empty array.
    const Expected array = Cat({{0xff, 0xff}, Str("a")});
    WireReader in(array);
    EXPECT_TRUE(in.TextArray().empty()) << "an array count past the end reads nothing";
    EXPECT_FALSE(in.Ok());

    const Expected boolean = {0x05};
    WireReader flag(boolean);
    EXPECT_TRUE(flag.Bool()) << "any non-zero byte is true";
}

}  // namespace
}  // namespace ranking
