// The ranking transport over a scripted socket: the handshake, keeping the connection, closing it,
// and the reliable ordered channel in both directions. A test clock drives every timer.

#include <gtest/gtest.h>

#include "services/ranking/RankingTransport.h"
#include "tests/services/ranking/ExpectedBytes.h"
#include "tests/services/ranking/ScriptedSocket.h"

namespace ranking {
namespace {

using testing::Cat;
using testing::Expected;
using testing::I64;

// Every test plays both the server and the clock for one RankingTransport. It queues raw datagrams
// in network.toGame, lets Poll read them, then checks the returned events and the bytes collected
// in network.fromGame. Timers move only when a test changes nowMs, and utcTicks supplies the
// connect time that identifies a connection. ConnectAs performs the handshake and empties the sent
// list, so the counts after it cover only what the test itself caused.
constexpr std::int64_t kUtcTicks = 638000000000000000;

class RankingTransportTest : public ::testing::Test {
protected:
    // Both clock lambdas read the fields on each call, so a test moves time by assigning to nowMs
    // or utcTicks.
    RankingTransportTest()
        : transport(testing::SocketsOn(network), TransportTimers{}, [this] { return nowMs; },
                    [this] { return utcTicks; }) {}

    void Connect() {
        transport.Start();
        transport.Connect("127.0.0.1", 6000, "qelvo");
    }
    // Builds the 11-byte accept: kind, eight-byte id, number, reused flag 0. A negative id stands
    // for the current connect time, so Connect has to run first.
    Expected Accept(std::uint8_t number = 0, std::int64_t id = -1) {
        return Cat({{0x06}, I64(id < 0 ? transport.ConnectTime() : id), {number, 0}});
    }
    // Everything is queued before a single Poll, so the datagrams of one call are handled in the
    // same pass.
    std::vector<TransportEvent> Deliver(std::vector<Expected> datagrams) {
        for (Expected& datagram : datagrams) network.toGame.push_back(std::move(datagram));
        return transport.Poll();
    }
    void ConnectAs(std::uint8_t number) {
        Connect();
        const auto events = Deliver({Accept(number)});
        ASSERT_EQ(events.size(), 1u);
        ASSERT_EQ(events[0].kind, TransportEvent::Kind::Connected);
        network.TakeSent();
    }
    // The low five bits of the first byte hold the kind. The mask drops the connection number in
    // bits 5-6 and the fragment bit 7, so 0xa1 counts as kind 1. Datagrams must not be empty.
    static int CountKind(const std::vector<Bytes>& sent, PacketKind kind) {
        int count = 0;
        for (const Bytes& datagram : sent) count += (datagram[0] & 0x1f) == static_cast<int>(kind);
        return count;
    }

    testing::Network network;
    std::int64_t nowMs = 0;
    std::int64_t utcTicks = kUtcTicks;
    // Declared last because its socket refers to network and its clocks read the two fields above;
    // members are destroyed in reverse order, so the transport goes first.
    RankingTransport transport;
};

TEST_F(RankingTransportTest, ConnectRequestsRepeatWithOneConnectTimeUntilTheAttemptsRunOut) {
    Connect();
    ASSERT_EQ(network.fromGame.size(), 1u);
    EXPECT_EQ(network.fromGame[0].size(), 39u);
    EXPECT_EQ(transport.ConnectTime(), kUtcTicks);
    const TransportTimers timers;
    std::vector<TransportEvent> events;
    // The bound of 2000 frames of 16 ms, 32 seconds, makes a transport that never gives up fail
    // instead of hanging.
    for (int frame = 0; frame < 2000 && events.empty(); ++frame) {
        nowMs += 16;
        // 160000 ticks of 100 ns are the same 16 ms. The UTC clock moves on so that a connect time
        // read afresh for a repeat would change the request bytes.
        utcTicks += 160000;
        events = transport.Poll();
    }
    // The request sent by Connect itself, before any Poll, counts as one of the attempts.
    EXPECT_EQ(network.fromGame.size(), static_cast<std::size_t>(timers.connectAttempts));
    for (const Bytes& request : network.fromGame) EXPECT_EQ(request, network.fromGame[0]) << "the same bytes each time";
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, TransportEvent::Kind::Disconnected);
    EXPECT_EQ(events[0].reason, DisconnectReason::ConnectFailed);
}

TEST_F(RankingTransportTest, OnlyAMatchingAcceptConnects) {
    Connect();
    const std::int64_t time = transport.ConnectTime();
    // Each entry differs from a usable accept in one respect, and all arrive in one poll, so none
    // of them may end the connecting or block the good accept that follows.
    const std::vector<Expected> ignored = {
        Cat({Accept(1), {0}}),                   // 12 bytes
        Accept(1, time + 1),                     // another connection's id
        Cat({{0x06}, I64(time), {4, 0}}),        // number 4
        Cat({{0x06}, I64(time), {1, 2}}),        // reused 2
        Cat({{0x01, 0, 0, 2}, I64(0)}),          // data before the accept
    };
    EXPECT_TRUE(Deliver(ignored).empty());
    EXPECT_EQ(transport.GetState(), RankingTransport::State::Connecting);

    const auto events = Deliver({Accept(1)});
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, TransportEvent::Kind::Connected);
    EXPECT_EQ(transport.ConnectionNumber(), 1);
    EXPECT_TRUE(Deliver({Accept(1)}).empty()) << "an accept counts only while connecting";

    network.TakeSent();
    // Five seconds would bring more connect requests if the retry timer still ran after the
    // accept.
    nowMs += 5000;
    transport.Poll();
    EXPECT_EQ(CountKind(network.fromGame, PacketKind::ConnectRequest), 0);
    for (const Bytes& datagram : network.fromGame) EXPECT_EQ((datagram[0] >> 5) & 3, 1) << "the accept's number";
}

TEST_F(RankingTransportTest, InvalidProtocolEndsTheConnecting) {
    Connect();
    const auto events = Deliver({{0x0f}});
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].reason, DisconnectReason::InvalidProtocol);
    network.TakeSent();
    // The failure has to stop the retries too: after five more seconds nothing has been sent.
    nowMs += 5000;
    transport.Poll();
    EXPECT_TRUE(network.fromGame.empty());
}

TEST_F(RankingTransportTest, AnswersPingsAndMtuChecks) {
    ConnectAs(2);
    Deliver({{0x03, 0x34, 0x12}, {0x09, 1, 2, 3}});
    // The poll may add datagrams of its own after the two answers, so only the minimum is fixed.
    ASSERT_GE(network.fromGame.size(), 2u);
    // 0x44 is kind 4 with connection number 2 (2 << 5 = 0x40). The ping's sequence 0x1234 comes
    // back low byte first, followed by the UTC time.
    EXPECT_EQ(network.fromGame[0], Cat({{0x44, 0x34, 0x12}, I64(kUtcTicks)}));
    // The answer to an MTU check repeats the body and changes only the kind, from 9 to 10.
    EXPECT_EQ(network.fromGame[1], (Expected{0x4a, 1, 2, 3}));
}

TEST_F(RankingTransportTest, ServerDisconnectIsAnsweredOnlyWhenItNamesThisConnection) {
    ConnectAs(1);
    const std::int64_t time = transport.ConnectTime();
    // 0x27 carries the right number 1 with a wrong time; 0x07 carries the right time with number
    // 0. Both must match.
    EXPECT_TRUE(Deliver({Cat({{0x27}, I64(time + 1)}), Cat({{0x07}, I64(time)})}).empty())
        << "another connect time, another number";
    EXPECT_EQ(CountKind(network.fromGame, PacketKind::ShutdownOk), 0);

    // The two bytes after the connect time do not stop the disconnect from being accepted.
    const auto events = Deliver({Cat({{0x27}, I64(time), {9, 9}})});
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].reason, DisconnectReason::RemoteClose);
    EXPECT_EQ(network.TakeLastSent(), (Expected{0x2d}));
}

TEST_F(RankingTransportTest, PeerNotFoundIsAnsweredAndItsConfirmationDropsTheConnection) {
    ConnectAs(0);
    const std::int64_t time = transport.ConnectTime();
    EXPECT_TRUE(Deliver({{0x0e}}).empty());
    // The second byte 0 marks this as the answer. The server's confirmation has 1 there and must
    // repeat the connect time before the connection is dropped.
    EXPECT_EQ(network.TakeLastSent(), Cat({{0x0e, 0}, I64(time)}));
    EXPECT_TRUE(Deliver({Cat({{0x0e, 1}, I64(time + 1)})}).empty());
    const auto events = Deliver({Cat({{0x0e, 1}, I64(time)})});
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].reason, DisconnectReason::PeerNotFound);
}

TEST_F(RankingTransportTest, StopSendsOneDisconnectAndReportsNothingMore) {
    ConnectAs(3);
    // A message for this very connection (0x61 is kind 1, number 3) is already waiting when Stop
    // runs, and must not surface as an event afterwards.
    network.toGame.push_back({0x61, 0, 0, 2, 'x'});
    transport.Stop();
    EXPECT_EQ(network.TakeSent(), (std::vector<Bytes>{Cat({{0x67}, I64(transport.ConnectTime())})}));
    EXPECT_EQ(network.closed, 1);
    EXPECT_TRUE(transport.Poll().empty());
    transport.Stop();
    EXPECT_TRUE(network.fromGame.empty()) << "one disconnect per connection";
}

TEST_F(RankingTransportTest, ANewConnectionToTheSameServerTakesTheNextNumber) {
    std::vector<int> numbers;
    for (int exchange = 0; exchange < 5; ++exchange) {
        Connect();
        // A connect request has bit 7 clear, so the shift alone yields the number. It has two
        // bits, so 3 is followed by 0.
        numbers.push_back(network.fromGame.back()[0] >> 5);
        ASSERT_EQ(Deliver({Accept(static_cast<std::uint8_t>(numbers.back()))}).size(), 1u);
        transport.Stop();
    }
    EXPECT_EQ(numbers, (std::vector<int>{0, 1, 2, 3, 0}));
    Connect();
    const std::int64_t first = transport.ConnectTime();
    transport.Connect("127.0.0.1", 6000, "qelvo");
    EXPECT_EQ(transport.ConnectTime(), first) << "connecting again while connecting changes nothing";
}

TEST_F(RankingTransportTest, ReceivedPacketsAreAckedOncePerPollAndDeliveredInOrder) {
    ConnectAs(0);
    // Sequence 1 arrives first and is held until 0 is there. The second copy of 0 is dropped, and
    // 0x21 belongs to connection number 1 while this one is 0.
    const auto events = Deliver({{0x01, 1, 0, 2, 'b'}, {0x01, 0, 0, 2, 'a'}, {0x01, 0, 0, 2, 'a'}, {0x21, 2, 0, 2, 'x'}});
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].payload, (Bytes{'a'}));
    EXPECT_EQ(events[1].payload, (Bytes{'b'}));
    ASSERT_EQ(network.fromGame.size(), 1u);
    // One ack answers the whole poll: window start 0, with bits 0 and 1 set for the two sequences
    // received.
    EXPECT_EQ(network.fromGame[0], (Expected{0x02, 0, 0, 2, 0b11, 0, 0, 0, 0, 0, 0, 0, 0})) << "wrong number ignored";
}

TEST_F(RankingTransportTest, SendingResendsUntilAckedAndKeepsAWindowOf64) {
    ConnectAs(0);
    // Send accepts all 70 payloads but transmits only sequences 0 to 63 at once; the other six
    // wait for room in the window.
    for (int i = 0; i < 70; ++i) ASSERT_TRUE(transport.Send(Bytes{static_cast<std::uint8_t>(i)}));
    EXPECT_EQ(CountKind(network.TakeSent(), PacketKind::Channeled), 64);

    nowMs += 200;
    // Three of the 64 are confirmed, so 61 are due again after 200 ms, and the window moves up to
    // admit 64, 65 and 66.
    Deliver({{0x02, 0, 0, 2, 0b111, 0, 0, 0, 0, 0, 0, 0, 0}});  // 0, 1 and 2 arrived
    const auto resent = network.TakeSent();
    EXPECT_EQ(CountKind(resent, PacketKind::Channeled), 61 + 3) << "61 again and 3 new";
    EXPECT_EQ(resent.back(), (Expected{0x01, 66, 0, 2, 66}));

    // No bits are set, yet a window start of 30 confirms everything below it. The clock has not
    // moved, so nothing is resent and only the new packets go out.
    Deliver({{0x02, 30, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0}});  // window from 30: all before it arrived
    EXPECT_EQ(CountKind(network.TakeSent(), PacketKind::Channeled), 3) << "67, 68 and 69 enter the window";
    nowMs += 200;
    transport.Poll();
    const auto third = network.TakeSent();
    // Sequences 30 to 69 are still unconfirmed, which makes 40, resent in sequence order.
    EXPECT_EQ(CountKind(third, PacketKind::Channeled), 40);
    EXPECT_EQ(third.front(), (Expected{0x01, 30, 0, 2, 30}));
}

TEST_F(RankingTransportTest, ALargePayloadGoesAsFragmentsOfAtMost508Bytes) {
    ConnectAs(1);
    // A fragment header takes 10 bytes, leaving 498 for payload, so 1200 splits into 498 + 498 +
    // 204.
    Bytes payload(1200);
    for (std::size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<std::uint8_t>(i);
    ASSERT_TRUE(transport.Send(payload));
    const auto sent = network.TakeSent();
    ASSERT_EQ(sent.size(), 3u);
    Bytes joined;
    for (std::size_t part = 0; part < sent.size(); ++part) {
        const auto packet = ReadChanneled(sent[part]);
        ASSERT_TRUE(packet && packet->fragment);
        EXPECT_LE(sent[part].size(), 508u);
        // 0xa1 is the fragment bit 0x80, connection number 1 (0x20) and kind 1.
        EXPECT_EQ(sent[part][0], 0xa1);
        EXPECT_EQ(packet->sequence, part);
        EXPECT_EQ(packet->fragment->id, 0);
        EXPECT_EQ(packet->fragment->part, part);
        EXPECT_EQ(packet->fragment->total, 3);
        joined.insert(joined.end(), packet->payload.begin(), packet->payload.end());
    }
    EXPECT_EQ(joined, payload);
    EXPECT_EQ(sent[0].size(), 508u);
}

TEST_F(RankingTransportTest, SilenceEndsTheConnectionAndPingsKeepItAsked) {
    ConnectAs(0);
    const TransportTimers timers;
    std::vector<TransportEvent> events;
    while (events.empty() && nowMs < 60000) {
        nowMs += 100;
        events = transport.Poll();
    }
    // The accept arrived at time 0 and nothing came after it. The transport's own unanswered pings
    // do not extend the timeout.
    EXPECT_EQ(nowMs, timers.silenceTimeoutMs);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].reason, DisconnectReason::Timeout);
    EXPECT_EQ(CountKind(network.fromGame, PacketKind::Ping), 9);
}

TEST_F(RankingTransportTest, MalformedDatagramsChangeNothing) {
    ConnectAs(0);
    // Among these are an empty datagram, kinds 18 and 31, headers cut short, a sequence far
    // outside the window and a fourth byte other than 2.
    const std::vector<Expected> junk = {
        {}, {0x12}, {0x1f, 1, 2}, {0x01, 0, 0}, {0x81, 0, 0, 2, 0, 0}, {0x01, 0xff, 0xff, 2, 'x'},
        {0x02, 0, 0, 2}, {0x0c, 0xff, 0xff, 1}, {0x07, 1}, {0x01, 0, 0, 3, 'x'},
    };
    EXPECT_TRUE(Deliver(junk).empty());
    EXPECT_EQ(transport.GetState(), RankingTransport::State::Connected);
    // A single event shows that none of the rejected packets used up sequence 0.
    EXPECT_EQ(Deliver({{0x01, 0, 0, 2, 'a'}}).size(), 1u) << "sequence 0 is still the next";
}

}  // namespace
}  // namespace ranking
