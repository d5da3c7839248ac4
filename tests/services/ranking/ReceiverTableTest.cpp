// The receiving side of the reliable ordered channel as a table: what arrives, in which order, and
// what is delivered and acknowledged.

#include <gtest/gtest.h>

#include <string>

#include "services/ranking/OrderedReceiver.h"

namespace ranking {
namespace {

// The fragment defaults to none, so a table row for a whole packet needs only its sequence and
// text.
struct Arrival {
    std::uint16_t sequence;
    std::string payload;
    std::optional<FragmentHeader> fragment = std::nullopt;
};

// The arguments after the sequence are the message id, the part's index counted from 0 and the
// number of parts. Each fragment uses up a sequence number of its own.
Arrival Part(std::uint16_t sequence, std::uint16_t id, std::uint16_t part, std::uint16_t total, std::string slice) {
    return {sequence, std::move(slice), FragmentHeader{id, part, total}};
}

struct Outcome {
    std::vector<std::string> delivered;
    std::vector<OrderedReceiver::Verdict> verdicts;
};

// Runs the arrivals in order and records one verdict for each. The receiver is passed by reference
// and keeps its state, so a second call continues where the first stopped.
Outcome Feed(OrderedReceiver& receiver, const std::vector<Arrival>& arrivals) {
    Outcome outcome;
    for (const Arrival& arrival : arrivals) {
        // This buffer is gone after each pass, so a packet the receiver holds back for later must
        // not point into it.
        const Bytes payload(arrival.payload.begin(), arrival.payload.end());
        ChanneledPacket packet{arrival.sequence, kReliableOrderedChannel, arrival.fragment, payload};
        // One arrival can release several payloads: after 1 and 2 have been held, the arrival of 0
        // delivers all three.
        std::vector<Bytes> delivered;
        outcome.verdicts.push_back(receiver.Receive(packet, delivered));
        for (const Bytes& bytes : delivered) outcome.delivered.emplace_back(bytes.begin(), bytes.end());
    }
    return outcome;
}

// Moves a fresh receiver's next expected sequence to `start` (delivering filler packets).
void AdvanceTo(OrderedReceiver& receiver, int start) {
    std::vector<Bytes> ignored;
    // A start of 32767 feeds the sequences 0 to 32766, which leaves 32767 as the next one
    // expected.
    for (int s = 0; s < start; ++s) {
        const Bytes none;
        receiver.Receive({static_cast<std::uint16_t>(s), kReliableOrderedChannel, std::nullopt, none}, ignored);
    }
}

using V = OrderedReceiver::Verdict;

TEST(RankingReceiver, DeliveryTable) {
    // Sequences run from 0 to 32767 and then wrap, so distance is counted around the circle: with
    // 32766 expected, 0 is two ahead and gets held. The window is 64 wide, so with 0 expected 63
    // is taken and 64 is refused. A verdict judges the sequence alone: a useless fragment under a
    // new sequence is still Accepted, only its content is ignored. A joined message is delivered
    // where its completing part stands, which is why "xy" comes before "AB".
    struct Case {
        const char* name;
        int start;
        std::vector<Arrival> arrivals;
        std::vector<std::string> delivered;
        std::vector<V> verdicts;
    } cases[] = {
        {"in order", 0, {{0, "a"}, {1, "b"}, {2, "c"}}, {"a", "b", "c"}, {V::Accepted, V::Accepted, V::Accepted}},
        {"early, then its predecessor", 0, {{1, "b"}, {2, "c"}, {0, "a"}}, {"a", "b", "c"},
         {V::Accepted, V::Accepted, V::Accepted}},
        {"duplicate delivered once", 0, {{0, "a"}, {0, "a"}, {1, "b"}, {1, "b"}}, {"a", "b"},
         {V::Accepted, V::Duplicate, V::Accepted, V::Duplicate}},
        {"duplicate of a held packet", 0, {{2, "c"}, {2, "c"}, {0, "a"}, {1, "b"}}, {"a", "b", "c"},
         {V::Accepted, V::Duplicate, V::Accepted, V::Accepted}},
        {"last place of the window", 0, {{63, "z"}, {64, "late"}}, {}, {V::Accepted, V::OutsideWindow}},
        {"far ahead", 0, {{1000, "x"}, {0, "a"}}, {"a"}, {V::OutsideWindow, V::Accepted}},
        {"wrap 32767 -> 0", 32766, {{32767, "b"}, {0, "c"}, {32766, "a"}, {1, "d"}}, {"a", "b", "c", "d"},
         {V::Accepted, V::Accepted, V::Accepted, V::Accepted}},
        {"old packet after the wrap", 32767, {{32767, "a"}, {0, "b"}, {32767, "a"}}, {"a", "b"},
         {V::Accepted, V::Accepted, V::Duplicate}},
        {"fragments out of order", 0, {Part(0, 9, 2, 3, "C"), Part(1, 9, 0, 3, "A"), Part(2, 9, 1, 3, "B")}, {"ABC"},
         {V::Accepted, V::Accepted, V::Accepted}},
        {"fragments arriving out of sequence", 0, {Part(2, 9, 2, 3, "C"), Part(0, 9, 0, 3, "A"), Part(1, 9, 1, 3, "B")},
         {"ABC"}, {V::Accepted, V::Accepted, V::Accepted}},
        {"a repeated part under a new sequence", 0,
         {Part(0, 9, 0, 2, "A"), Part(1, 9, 0, 2, "X"), Part(2, 9, 1, 2, "B")}, {"AB"},
         {V::Accepted, V::Accepted, V::Accepted}},
        {"part not below the total", 0, {Part(0, 9, 2, 2, "X"), Part(1, 9, 0, 2, "A"), Part(2, 9, 1, 2, "B")}, {"AB"},
         {V::Accepted, V::Accepted, V::Accepted}},
        {"a part missing: nothing yet", 0, {Part(0, 9, 0, 3, "A"), Part(1, 9, 2, 3, "C")}, {},
         {V::Accepted, V::Accepted}},
        {"two messages interleaved", 0,
         {Part(0, 1, 0, 2, "A"), Part(1, 2, 0, 2, "x"), Part(2, 2, 1, 2, "y"), Part(3, 1, 1, 2, "B"), {4, "plain"}},
         {"xy", "AB", "plain"}, {V::Accepted, V::Accepted, V::Accepted, V::Accepted, V::Accepted}},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh receiver, so no held packet or half-joined message leaks into the
        // next row.
        OrderedReceiver receiver;
        AdvanceTo(receiver, c.start);
        const Outcome outcome = Feed(receiver, c.arrivals);
        EXPECT_EQ(outcome.delivered, c.delivered) << c.name;
        EXPECT_EQ(outcome.verdicts, c.verdicts) << c.name;
    }
}

TEST(RankingReceiver, AckWindowEndsAtTheNewestArrival) {
    OrderedReceiver receiver;
    Feed(receiver, {{0, "a"}, {2, "c"}});
    EXPECT_EQ(receiver.AckWindowStart(), 0);
    // Bits 0 and 2 stand for the two arrivals, and the gap at bit 1 tells the sender what to
    // resend.
    EXPECT_EQ(receiver.AckBits(), 0b101u);

    // 1 fills the gap and releases 2, so 3 is expected next. 63 is then 60 ahead, inside the
    // window, and is held and acknowledged although nothing before it from 3 on has come.
    Feed(receiver, {{1, "b"}, {63, "z"}});
    EXPECT_EQ(receiver.AckWindowStart(), 0);
    EXPECT_EQ(receiver.AckBits(), 0b111u | (1ull << 63));

    // 64 arrives while 3..62 are missing: 64 - 3 < 64, so the window moves to 1 and slot 0 now
    // stands for 64.
    Feed(receiver, {{64, "next"}});
    EXPECT_EQ(receiver.AckWindowStart(), 1);
    // The value is the same as before but reads differently: bits 1, 2 and 63 still mean those
    // sequences, while bit 0 is 64 modulo 64. A window of 64 ending at 64 starts at 64 - 63 = 1.
    EXPECT_EQ(receiver.AckBits(), 0b111u | (1ull << 63));
}

TEST(RankingReceiver, ReassemblyStaysWithinItsCaps) {
    // At most 8 parts and 64 bytes for a message, and two unfinished messages at a time. The cases
    // go just past each cap: 9 parts, 40 + 40 = 80 bytes, a third group.
    const ReassemblyLimits limits{8, 64, 2};
    // In the eviction row group 3 opens while 1 and 2 are held, so 1 is dropped and its second
    // part later has to open it again. A part that disagrees on the total is ignored and its group
    // lives on, so "AB" still completes. A fragment with total 0 is skipped without blocking the
    // packet behind it.
    struct Case {
        const char* name;
        std::vector<Arrival> arrivals;
        std::vector<std::string> delivered;
    } cases[] = {
        {"more parts than allowed", {Part(0, 1, 0, 9, "A")}, {}},
        {"more bytes than allowed", {Part(0, 1, 0, 2, std::string(40, 'a')), Part(1, 1, 1, 2, std::string(40, 'b'))}, {}},
        {"the oldest group gives way",
         {Part(0, 1, 0, 2, "A"), Part(1, 2, 0, 2, "x"), Part(2, 3, 0, 2, "p"), Part(3, 1, 1, 2, "B"),
          Part(4, 3, 1, 2, "q"), Part(5, 2, 1, 2, "y")},
         {"pq"}},  // group 1 came back after 3 and pushed out 2, whose last part then starts anew
        {"a part with another total", {Part(0, 1, 0, 2, "A"), Part(1, 1, 1, 3, "X"), Part(2, 1, 1, 2, "B")}, {"AB"}},
        {"total 0", {Part(0, 1, 0, 0, "A"), {1, "b"}}, {"b"}},
    };
    for (const Case& c : cases) {
        OrderedReceiver receiver(limits);
        EXPECT_EQ(Feed(receiver, c.arrivals).delivered, c.delivered) << c.name;
        // The bound comes to 128 + 512 = 640 bytes. It is checked after all arrivals of the row,
        // so it covers what is left behind, evicted groups included.
        EXPECT_LE(receiver.HeldBytes(), 64u * 2 + 64u * 8) << c.name;
    }
}

TEST(RankingReceiver, MergedDatagramsSplitUntilALengthOverruns) {
    const Bytes ping = {0x03, 1, 0};
    const Bytes ack = {0x02, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // After the leading 0x0c each inner packet has a two-byte length, low byte first: 3, 0
    // announces the three ping bytes. Splitting stops at the first bad entry and keeps only what
    // came before it, so a good ping behind an empty or too short packet is lost as well.
    struct Case {
        const char* name;
        Bytes datagram;
        std::size_t inner;
    } cases[] = {
        {"two good packets", {0x0c, 3, 0, 0x03, 1, 0, 13, 0, 0x02, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 2},
        {"second length overruns", {0x0c, 3, 0, 0x03, 1, 0, 14, 0, 0x02, 0, 0}, 1},
        {"inner packet too short for its kind", {0x0c, 2, 0, 0x03, 1, 3, 0, 0x03, 2, 0}, 0},
        {"a dangling length byte", {0x0c, 3, 0, 0x03, 1, 0, 9}, 1},
        {"empty inner packet", {0x0c, 0, 0, 3, 0, 0x03, 1, 0}, 0},
    };
    for (const Case& c : cases) {
        const auto inner = SplitMerged(c.datagram);
        // The size has to match before the entries are indexed below, so a mismatch ends the test
        // here.
        ASSERT_EQ(inner.size(), c.inner) << c.name;
        if (!inner.empty()) {
            EXPECT_EQ(Bytes(inner[0].begin(), inner[0].end()), ping) << c.name;
        }
        if (inner.size() > 1) {
            EXPECT_EQ(Bytes(inner[1].begin(), inner[1].end()), ack) << c.name;
        }
    }
}

}  // namespace
}  // namespace ranking
