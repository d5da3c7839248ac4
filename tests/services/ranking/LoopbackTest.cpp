// The ranking client against the independent test server over real loopback sockets. Each test
// alternates one client frame and one server step; loss, duplicates and reordering come from the
// server's seeded knobs, so every run is the same.

#include <gtest/gtest.h>

#include <set>

#include "platform/log/Log.h"
#include "services/ranking/RequestFields.h"
#include "tests/services/ranking/ClientFixture.h"
#include "tests/services/ranking/LoopbackDriver.h"

namespace ranking {
namespace {

using nlohmann::json;

constexpr std::int64_t kAnswerLimitMs = 10000;  // the longest a ranking flow waits

// One server process serves the whole suite, while each test gets its own driver. The constructor
// dereferences `server`, so it relies on gtest running SetUpTestSuite before the first fixture is
// built. The tests compare exact log counts, so they depend on the Reset in the constructor to
// start the log from nothing.
class RankingLoopbackTest : public testing::ClientFixture {
protected:
    static void SetUpTestSuite() { server = new testing::TestServerProcess(QELVO_PYTHON3, QELVO_RANKING_SERVER); }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }

    RankingLoopbackTest() : driver(*server) {
        driver.Reset();
        config.Set("rankingServer.port", server->Port());
        // The client runs on the driver's sockets and clock, so its waits are measured in driver
        // time. The timers are the defaults, and the give-up test at the end reads its expected
        // attempt count from another default TransportTimers; custom values here would have to be
        // used there too.
        Client::UseTransportSetup(Client::TransportSetup{driver.Sockets(), driver.Clock(), TransportTimers{}});
    }

    void SetKnobs(const json& knobs) { server->Command({{"cmd", "set"}, {"knobs", knobs}}); }
    // `where` is a filter of key and value pairs. A list as the value, such as the two fates in
    // the loss test, asks for entries with either one.
    json Log(const json& where) { return server->Command({{"cmd", "log"}, {"where", where}}).at("entries"); }
    std::size_t Count(const json& where) { return Log(where).size(); }

    bool Connect() { return driver.Connect(kAnswerLimitMs); }

    // One whole exchange: connect, send, wait for the answer, close. Whether the answer came.
    template <typename Request>
    bool Exchange(const Request& request, bool keepOpen = false) {
        // With keepOpen the connection is left standing after the answer, so a test can look at it
        // or send a second request over it.
        const auto outcome = driver.Exchange(request, kAnswerLimitMs, keepOpen);
        EXPECT_LE(outcome.delivered, 1) << "one answer, delivered once";
        return outcome.answered;
    }

    BuildFacts Build() const { return {"1.0.0", "Android", '.'}; }

    // A registered player, as the nickname popup leaves the profile.
    void CreateNickname(const std::string& name) {
        // The create request takes its name from the temporary nickname, while a rank list request
        // takes RankingNickname, so the name has to be copied over once the server has agreed. A
        // failed ASSERT returns from this helper only; the calling test carries on.
        account()->m_SendServer_TempNickname = name;
        ASSERT_TRUE(Exchange(MakeCreateNickname(*account(), Build())));
        const auto& answer = *account()->m_Receive_SendServer_CreateNickname_Data;
        ASSERT_EQ(answer.ErrorCode, ErrorCode::Success);
        account()->RankingNickname = name;
        // The time comes from the server's answer, not from the local clock. Left unset, later
        // requests would carry the 1900-01-01 default.
        account()->RankingNicknameTime = DateTime(answer.ServerTimeTicks);
    }

    static inline testing::TestServerProcess* server = nullptr;
    testing::LoopbackDriver driver;
};

TEST_F(RankingLoopbackTest, EachExchangeIsOneConnectionClosedByOneDisconnect) {
    // The capture starts before the first exchange, so the check at the end covers the log lines
    // of all three.
    logging::Capture lines;
    for (int exchange = 0; exchange < 3; ++exchange) {
        ASSERT_TRUE(Exchange(MakeVersionCheck(Build())));
        EXPECT_EQ(account()->m_Receive_SendServer_CheckServerVersion_Data->ErrorCode, ErrorCode::Success);
    }
    const json accepted = Log({{"type", "event"}, {"event", "accepted"}});
    ASSERT_EQ(accepted.size(), 3u);
    // A set drops equal values, so three entries mean three different connect times. A reconnect
    // that reused an earlier time would leave the set smaller than the number of accepted
    // connections.
    std::set<std::int64_t> connectTimes;
    for (const json& entry : accepted) connectTimes.insert(entry.at("connect_time").get<std::int64_t>());
    EXPECT_EQ(connectTimes.size(), 3u);
    const json disconnects = Log({{"type", "event"}, {"event", "client_disconnect"}});
    ASSERT_EQ(disconnects.size(), 3u);
    for (const json& entry : disconnects) {
        EXPECT_EQ(entry.at("size"), 9);
        // An entry without the "repeated" key counts as not repeated.
        EXPECT_FALSE(entry.value("repeated", false));
    }
    EXPECT_EQ(Count({{"type", "request"}}), 3u);
    const json numbers = Log({{"type", "datagram"}, {"dir", "in"}, {"kind", 5}});
    // This has to stop the test when nothing matched, because front() on an empty array is
    // undefined.
    ASSERT_FALSE(numbers.empty());
    EXPECT_EQ(numbers.front().at("size"), 39);
    EXPECT_FALSE(lines.Contains("qelvo")) << "the connection key is never logged";
}

TEST_F(RankingLoopbackTest, AnAnswerSentAfterTheClientLeftIsNeverDelivered) {
    // The server holds the answer back until the client has gone, so the first ten frames must
    // bring nothing and the ten after Destroy are when the answer is sent.
    SetKnobs({{"requests", {{"version", {{"answer", "after_leave"}}}}}});
    ASSERT_TRUE(Connect());
    // The send is made directly because Exchange would wait for the answer and then close, and
    // this test has to pick the moment of leaving itself.
    client()->SendReliableOrdered(MakeVersionCheck(Build()));
    for (int frame = 0; frame < 10; ++frame) driver.Frame();
    EXPECT_FALSE(account()->m_Receive_SendServer_CheckServerVersion);
    client()->Destroy();
    for (int frame = 0; frame < 10; ++frame) driver.Frame();
    // One more direct call on the destroyed client, after the late answer went out, must not
    // deliver it either.
    client()->GetDataConnect();
    // Without this check the test would also pass if the server had never answered at all.
    EXPECT_GE(Count({{"type", "answer"}}), 1u) << "the server did send it";
    EXPECT_FALSE(account()->m_Receive_SendServer_CheckServerVersion);
    EXPECT_EQ(client()->AnswersDelivered(), 0);
}

TEST_F(RankingLoopbackTest, AReportAnswerClosesTheConnectionInsideItsPoll) {
    CreateNickname("reporter");
    account()->Last_ClearStageNum(12);
    ASSERT_TRUE(Connect());
    client()->SendReliableOrdered(MakeProgressReport(*account(), Build()));
    // The counter runs on across exchanges and already includes the nickname answer, so the loop
    // compares against this value and not against zero.
    const int before = client()->AnswersDelivered();
    // The bound is a reading of the driver's clock, not a time since the send. The ASSERT after
    // the loop tells an answer apart from running out of time.
    while (client()->AnswersDelivered() == before && driver.NowMs() < 20000) {
        driver.Frame();
        // The state is checked in the same pass that raised the counter. Another frame in between
        // could do the closing and hide that it did not happen inside the poll.
        if (client()->AnswersDelivered() > before) {
            EXPECT_FALSE(account()->Rank_SandIsEnd) << "closed in the very poll";
            EXPECT_FALSE(client()->IsPeer());
        }
    }
    ASSERT_GT(client()->AnswersDelivered(), before);
    // The server needs a step of its own to read the report's disconnect before its log is
    // counted.
    driver.ServerStep();
    EXPECT_EQ(Count({{"type", "event"}, {"event", "client_disconnect"}}), 2u) << "nickname and report";
    const json reports = server->Command({{"cmd", "reports"}}).at("reports");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].at("stage"), 12);
}

TEST_F(RankingLoopbackTest, ReconnectWhileConnectedSendsNothing) {
    ASSERT_TRUE(Connect());
    driver.ServerStep();
    // No client frame runs between this snapshot and the comparison, so any datagram that adds to
    // the count can only come from ReConnect.
    const int sent = driver.Traffic().sentByGame;
    client()->ReConnect();
    driver.ServerStep();
    EXPECT_EQ(driver.Traffic().sentByGame, sent);
    EXPECT_EQ(Count({{"type", "event"}, {"event", "accepted"}}), 1u);
    EXPECT_TRUE(client()->CheckConnect());
}

TEST_F(RankingLoopbackTest, AnUnknownIdInsideAPayloadDropsOnlyWhatFollowsIt) {
    // The three parts travel in one payload in this order. On the wire a message is its type id
    // followed directly by its fields, with no length, so a reader that does not know the id
    // cannot tell where the next message begins.
    SetKnobs({{"requests", {{"version", {{"payload", {"answer", "unknown", "ranklist"}}}}}}});
    ASSERT_TRUE(Exchange(MakeVersionCheck(Build()), /*keepOpen=*/true));
    EXPECT_TRUE(account()->m_Receive_SendServer_CheckServerVersion);
    // The extra frames give the rank list a chance to turn up late before it is declared dropped.
    for (int frame = 0; frame < 10; ++frame) driver.Frame();
    EXPECT_FALSE(account()->m_Receive_SendServer_RequestRankList);
    EXPECT_EQ(client()->AnswersDelivered(), 1);
    ASSERT_TRUE(client()->CheckConnect()) << "the connection stays";
    // The knob is still set, so this payload carries the unknown id as well; the exchange succeeds
    // because the answer comes before it.
    EXPECT_TRUE(Exchange(MakeVersionCheck(Build())));
    EXPECT_EQ(Count({{"type", "event"}, {"event", "accepted"}}), 1u) << "the second request reused it";
}

TEST_F(RankingLoopbackTest, EveryExchangeCompletesUnderLossDuplicatesAndReordering) {
    // The knobs ending in "_in" act on datagrams arriving at the server, the others on those it
    // sends, so requests, answers and acknowledgements all suffer.
    SetKnobs({{"drop_in", 0.3}, {"duplicate_in", 0.1}, {"reorder_in", 0.1},
              {"drop", 0.3}, {"duplicate", 0.1}, {"reorder", 0.1}, {"seed", 7}});
    CreateNickname("lossy");
    // The nickname exchange is the first one counted. Each round adds four, so five rounds end at
    // 1 + 5 * 4 = 21.
    int exchanges = 1;
    for (int round = 0; round < 5; ++round) {
        ASSERT_TRUE(Exchange(MakeVersionCheck(Build()))) << round;
        ASSERT_TRUE(Exchange(MakeRankListRequest(*account(), Build()))) << round;
        const auto& list = *client()->RankListAnswerMessage();
        EXPECT_EQ(list.ErrorCode, ErrorCode::Success);
        EXPECT_EQ(list.RankDataInfo.TopRankList.size(), 20u) << "three fragments, joined";
        // The test sets only the temporary name here and, unlike CreateNickname, does not copy it
        // to RankingNickname. It asks for an answer, not for a particular error code in it.
        account()->m_SendServer_TempNickname = "taken" + std::to_string(round);
        ASSERT_TRUE(Exchange(MakeCreateNickname(*account(), Build()))) << round;
        ASSERT_TRUE(Exchange(MakeProgressReport(*account(), Build()))) << round;
        exchanges += 4;
    }
    // Equality matters here: a lost answer would leave the count short, and a duplicate or resent
    // one delivered twice would push it over.
    EXPECT_EQ(client()->AnswersDelivered(), exchanges);
    // Every disconnect left the game once, whatever the loss did to it on the way.
    EXPECT_EQ(Count({{"type", "datagram"}, {"dir", "in"}, {"kind", 7}, {"fate", {"handled", "dropped"}}}),
              static_cast<std::size_t>(exchanges));
    // This proves that the server really dropped something; otherwise the test could pass on a
    // clean line.
    EXPECT_GT(Count({{"type", "datagram"}, {"dir", "in"}, {"fate", "dropped"}}), 0u);
}

TEST_F(RankingLoopbackTest, AnUnansweredRequestTimesOutAndANeverAcceptedConnectGivesUp) {
    SetKnobs({{"requests", {{"version", {{"answer", "never"}}}}}});
    EXPECT_FALSE(Exchange(MakeVersionCheck(Build())));
    // The request did reach the server, so the timeout above comes from the missing answer and not
    // from a lost request.
    EXPECT_EQ(Count({{"type", "request"}}), 1u);

    // The first half has already logged connect datagrams, and the count below must hold only
    // those of the second half.
    driver.Reset();
    SetKnobs({{"never_accept", true}});
    // If the first half left this flag true, RunUntil would stop at once and the wait would prove
    // nothing.
    account()->m_Receive_ConnectServer = false;
    client()->ReConnect();
    const TransportTimers timers;
    // The 15000 ms must outlast all the connect attempts together. With longer retry timers the
    // client would still be trying when the count is taken, and the count would come up short.
    EXPECT_FALSE(driver.RunUntil([this] { return account()->m_Receive_ConnectServer; }, 15000));
    EXPECT_EQ(Count({{"type", "datagram"}, {"dir", "in"}, {"kind", 5}}), static_cast<std::size_t>(timers.connectAttempts));
    EXPECT_FALSE(client()->CheckConnect());
    client()->Destroy();
}

TEST_F(RankingLoopbackTest, ServerDisconnectAndPeerNotFoundEndTheConnection) {
    ASSERT_TRUE(Connect());
    server->Command({{"cmd", "disconnect"}});
    // One frame is enough for the client to take in the disconnect and drop its peer. The server
    // step afterwards lets the server read the reply and log "shutdown_ok".
    driver.Frame();
    EXPECT_FALSE(client()->IsPeer());
    driver.ServerStep();
    EXPECT_EQ(Count({{"type", "event"}, {"event", "shutdown_ok"}}), 1u);

    // The same client connects again, which also shows that a disconnect from the server leaves it
    // usable.
    ASSERT_TRUE(Connect());
    server->Command({{"cmd", "peer_not_found"}});
    // The result is not looked at because the next line checks the same condition and reports it.
    driver.RunUntil([this] { return !client()->IsPeer(); }, 1000);
    EXPECT_FALSE(client()->IsPeer());
    EXPECT_EQ(Count({{"type", "event"}, {"event", "peer_not_found_echo"}}), 1u);
    client()->Destroy();
}

}  // namespace
}  // namespace ranking
