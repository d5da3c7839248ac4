// The version check the first scene starts: what it leaves for the first scene and the ads, and
// that it always ends.

#include "tests/services/ranking_flows/FlowFixture.h"

namespace ranking::testing {
namespace {

class StartupVersionCheckTest : public FlowFixture {
protected:
    void Start() {
        // The flag must be up as soon as the call returns, before any frame runs. Otherwise
        // CheckEnded would already be true and every wait below would pass without a check having
        // run.
        manager()->start_CheckServerVersion();
        ASSERT_TRUE(account()->m_Receive_First_ConnectServer) << "raised while the check runs";
    }
    bool CheckEnded() const { return !Account::Instance()->m_Receive_First_ConnectServer; }
};

// Success leaves 1 and LowVersion leaves 2 in Connected_Server. The ads switch is taken over in
// both cases, so an outdated game gets it too.
TEST_F(StartupVersionCheckTest, AnswersDecideTheVersionAndTheAdsSwitch) {
    struct Case {
        const char* name;
        ErrorCode code;
        int connectedServer;
    };
    for (const Case& c : {Case{"accepted", ErrorCode::Success, 1}, Case{"outdated", ErrorCode::LowVersion, 2}}) {
        SCOPED_TRACE(c.name);
        // Both results are reset, or the values of the first case could hide a second answer that
        // was never handled.
        account()->Connected_Server = 0;
        account()->DisableAds = false;
        server.answers[Request::VersionCheck] = [&] { return VersionAnswer(c.code, true); };
        const int disconnectsBefore = server.Disconnects();
        Start();
        ASSERT_TRUE(RunUntil([this] { return CheckEnded(); }, 3.0f));
        EXPECT_EQ(account()->Connected_Server, c.connectedServer);
        EXPECT_TRUE(account()->DisableAds);
        EXPECT_TRUE(screens.warnings.empty()) << "the first scene shows its own popup";
        EXPECT_FALSE(client()->IsPeer()) << "the exchange closed its connection";
        // The client is closed at once, but the server's count is read only after one more frame.
        // It must have grown by exactly one for each check.
        Frame();
        EXPECT_EQ(server.Disconnects(), disconnectsBefore + 1);
    }
    EXPECT_FALSE(screens.Called("loading open")) << "the start-up check shows no overlay";
}

// Still running at 4.8 s and over by 5.2 s, which puts the limit at 5 s. Connected_Server stays 0,
// so the first scene can tell no answer from an accepted or an outdated version.
TEST_F(StartupVersionCheckTest, NoConnectionEndsSilentlyAfterFiveSeconds) {
    server.accept = false;
    Start();
    RunFor(4.8f);
    EXPECT_FALSE(CheckEnded());
    ASSERT_TRUE(RunUntil([this] { return CheckEnded(); }, 0.4f));
    EXPECT_EQ(account()->Connected_Server, 0);
    EXPECT_TRUE(screens.warnings.empty());
    EXPECT_FALSE(account()->Rank_SandIsEnd) << "the client stopped";
}

TEST_F(StartupVersionCheckTest, RealTimeCountsWhileTheGameIsPaused) {
    // At time scale 0 a wait counted in game time would never end, and the first scene would wait
    // with it.
    world.SetTimeScale(0.0f);
    server.accept = false;
    Start();
    EXPECT_TRUE(RunUntil([this] { return CheckEnded(); }, 5.5f));
}

// The server connects but has no answer set. The two seconds count from the connection, which is
// why the test first waits for the peer: 1.9 s later the check still runs, by 2.3 s it has ended.
// Unlike a failed connection, this does warn.
TEST_F(StartupVersionCheckTest, NoAnswerWithinTwoSecondsWarnsAndCloses) {
    Start();
    ASSERT_TRUE(RunUntil([this] { return client()->IsPeer(); }, 1.0f));
    RunFor(1.9f);
    EXPECT_FALSE(CheckEnded());
    ASSERT_TRUE(RunUntil([this] { return CheckEnded(); }, 0.4f));
    EXPECT_EQ(screens.warnings, std::vector<int>{RankingMgr::Warning::NoConnection});
    EXPECT_TRUE(screens.Called("warning 18 rank18"));
    EXPECT_EQ(account()->Connected_Server, 0);
    EXPECT_FALSE(client()->IsPeer());
}

// A code that is neither Success nor LowVersion decides nothing: Connected_Server stays 0 and the
// connection stays open. The list request sent next then uses it, so the server still counts one
// connection.
TEST_F(StartupVersionCheckTest, AnotherCodeKeepsTheConnectionForTheNextRequest) {
    server.answers[Request::VersionCheck] = [] { return VersionAnswer(ErrorCode::SameNickname); };
    Start();
    ASSERT_TRUE(RunUntil([this] { return CheckEnded(); }, 3.0f));
    EXPECT_TRUE(screens.warnings.empty());
    EXPECT_EQ(account()->Connected_Server, 0);
    EXPECT_TRUE(client()->CheckConnect());

    account()->RankingNickname = "me";
    account()->isSendRankingList = true;
    manager()->SendServerInfo();
    RunFor(0.5f);
    EXPECT_EQ(server.Connections(), 1) << "the list went out on the same connection";
    EXPECT_EQ(server.Count(Request::RankList), 1);
}

// The desktop's own UDP socket towards a port where no server listens: the refusal ends the wait
// at once, not after the five seconds a silent server gets.
TEST_F(StartupVersionCheckTest, AServerThatIsDownLetsTheFirstSceneGoOnAtOnce) {
    // The clock hands the transport engine time in milliseconds, 1.5 s as 1500, so its timeouts
    // move with the frames the test runs.
    Client::UseTransportSetup(Client::TransportSetup{
        nullptr, [] { return static_cast<std::int64_t>(engine::Time::RealTime() * 1000.0); }, {}});
    config.Set("rankingServer.port", 1);
    Start();
    EXPECT_TRUE(RunUntil([this] { return CheckEnded(); }, 1.0f));
    EXPECT_EQ(account()->Connected_Server, 0);
    EXPECT_TRUE(screens.warnings.empty());
}

}  // namespace
}  // namespace ranking::testing
