// The rank-list exchange: the silent refresh always lets its starter go on, and every answer code
// changes the profile and the screens as it should.

#include "tests/services/ranking_flows/FlowFixture.h"

namespace ranking::testing {
namespace {

using Warning = RankingMgr::Warning;

// Two clearly different times, so a test can tell whether the profile kept its own nickname time
// or took over the one in the server's answer.
const DateTime kNicknameTime = DateTime::Calendar(2024, 3, 1);
const DateTime kServerTime = DateTime::Calendar(2025, 6, 2);

class RankListFlowTest : public FlowFixture {
protected:
    RankListFlowTest() {
        account()->RankingNickname = "me";
        account()->RankingNicknameTime = kNicknameTime;
        // 1 is what an accepted start-up check leaves in the profile.
        account()->Connected_Server = 1;
    }
    // The silent refresh as the start scene and the stage end start it.
    void StartSilentRefresh() {
        // The flag goes up before the send because it is what the starter waits on: RefreshEnded
        // is true once the flow has lowered it again. The player's own request,
        // Check_SendServer_RequestRankList, is called without raising it.
        account()->isSendRankingList = true;
        manager()->SendServerInfo();
    }
    bool RefreshEnded() const { return !Account::Instance()->isSendRankingList; }
};

// Each way a refresh can go must lower the flag and close the connection. Only a server that
// connects and then stays quiet gives a warning; one that never connects ends the refresh
// silently, and sooner.
TEST_F(RankListFlowTest, TheSilentRefreshAlwaysEnds) {
    struct Case {
        const char* name;
        bool accept;
        bool answer;
        // Upper limit in seconds. The refresh must end in the last second before it: between 9.5
        // and 10.5 s without an answer, between 4.5 and 5.5 s without a connection.
        float endsWithin;
        std::vector<int> warnings;
    };
    const Case cases[] = {
        {"answered", true, true, 1.0f, {}},
        {"no answer", true, false, 10.5f, {Warning::NoConnection}},
        {"no connection", false, false, 5.5f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder and the answers outlive a pass, so both are emptied. Otherwise the answer
        // of the first case would also serve the second, which needs a silent server.
        screens = {};
        server.accept = c.accept;
        server.answers.clear();
        if (c.answer) server.answers[Request::RankList] = [] { return ListAnswer(ErrorCode::Success); };
        StartSilentRefresh();
        RunFor(c.endsWithin - 1.0f);
        // The answered case has a limit of 1.0, so the run above lasts no time and the first half
        // of the condition switches this check off. The other cases must still be waiting here.
        EXPECT_FALSE(c.endsWithin > 1.0f && RefreshEnded()) << "ended before its limit";
        EXPECT_TRUE(RunUntil([this] { return RefreshEnded(); }, 1.0f));
        EXPECT_EQ(screens.warnings, c.warnings);
        EXPECT_FALSE(screens.Called("loading open")) << "silent";
        EXPECT_FALSE(account()->Rank_SandIsEnd) << "the connection is closed";
    }
}

TEST_F(RankListFlowTest, TheRequestCarriesTheNicknameAndItsTime) {
    server.answers[Request::RankList] = [] { return ListAnswer(ErrorCode::Success); };
    StartSilentRefresh();
    ASSERT_TRUE(RunUntil([this] { return RefreshEnded(); }, 1.0f));
    ASSERT_TRUE(server.lastListRequest);
    EXPECT_EQ(server.lastListRequest->NickName, "me");
    // The time travels as a tick count, so it is compared with Ticks() and not as a DateTime.
    EXPECT_EQ(server.lastListRequest->NickTime, kNicknameTime.Ticks());
    EXPECT_EQ(account()->globalRank, 7);
    EXPECT_EQ(account()->countryRank, 3);
}

// Three groups of codes. NoRegisterData and DifferentData wipe the nickname and its time, without
// a warning. The two block codes and LowVersion keep the nickname and warn, each with its own
// number. DifferentData2 keeps the name but takes over the server's time, and is the one case that
// also saves to the cloud.
TEST_F(RankListFlowTest, AnswerCodes) {
    struct Case {
        const char* name;
        ErrorCode code;
        std::string nickname;
        DateTime nicknameTime;
        bool block, block2;
        std::vector<int> warnings;
        bool recordSaved, cloudSaved;
    };
    // The nickname time a wiped profile is left with.
    const DateTime none = DateTime::Calendar(1900, 1, 1);
    const Case cases[] = {
        {"not registered", ErrorCode::NoRegisterData, "", none, false, false, {}, true, false},
        {"different data", ErrorCode::DifferentData, "", none, false, false, {}, true, false},
        {"blocked", ErrorCode::BlockData, "me", kNicknameTime, true, false, {Warning::Blocked}, true, false},
        {"blocked, second kind", ErrorCode::BlockData2, "me", kNicknameTime, false, true, {Warning::Blocked2}, true, false},
        {"outdated", ErrorCode::LowVersion, "me", kNicknameTime, false, false, {Warning::Outdated}, false, false},
        {"another nickname time", ErrorCode::DifferentData2, "me", kServerTime, false, false, {}, true, true},
        {"success", ErrorCode::Success, "me", kNicknameTime, false, false, {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Earlier cases wipe the nickname, move its time or set a block, so the whole profile
        // state is put back before each one.
        account()->RankingNickname = "me";
        account()->RankingNicknameTime = kNicknameTime;
        account()->RankBlock = account()->RankBlock2 = false;
        screens = {};
        cloud = {};
        // The record's saves keep adding up over the cases, so only growth since this point
        // counts. The cloud was replaced just above and starts from zero.
        const int savesBefore = RecordSaves();
        // Every answer carries kServerTime, yet only the DifferentData2 case expects it in the
        // profile; the other cases prove that it is ignored.
        server.answers[Request::RankList] = [&] { return ListAnswer(c.code, kServerTime.Ticks()); };

        manager()->Check_SendServer_RequestRankList();
        ASSERT_TRUE(RunUntil([this] { return !account()->Rank_SandIsEnd; }, 2.0f));
        EXPECT_EQ(account()->RankingNickname, c.nickname);
        EXPECT_EQ(account()->RankingNicknameTime, c.nicknameTime);
        EXPECT_EQ(account()->RankBlock, c.block);
        EXPECT_EQ(account()->RankBlock2, c.block2);
        EXPECT_EQ(screens.warnings, c.warnings);
        EXPECT_EQ(RecordSaves() > savesBefore, c.recordSaved);
        EXPECT_EQ(cloud.SaveCount() > 0, c.cloudSaved);
        // The overlay must have been opened at some point and be closed again by the end, whatever
        // the code was.
        EXPECT_TRUE(screens.Called("loading open")) << "the player asked";
        EXPECT_FALSE(screens.loadingOpen);
    }
}

// The same answer is handled in two ways. After the player's request the list opens on the scene
// showing and isPushRank is lowered; after a silent refresh only the player's own rank is updated.
// Both halves run on the title and in the game, since the screen that gets the call depends on the
// scene.
TEST_F(RankListFlowTest, TheListThePlayerAskedForOpensOnTheScreenShowing) {
    server.answers[Request::RankList] = [] { return ListAnswer(ErrorCode::Success); };
    for (const std::string scene : {"Title", "Game"}) {
        SCOPED_TRACE(scene);
        ShowScene(scene);
        screens = {};
        manager()->Check_SendServer_RequestRankList();
        ASSERT_TRUE(RunUntil([this] { return !account()->Rank_SandIsEnd; }, 2.0f));
        EXPECT_TRUE(screens.Called("list " + scene));
        EXPECT_TRUE(screens.Called("myrank " + scene));
        EXPECT_FALSE(manager()->isPushRank);

        // Forgets the list opened by the first half, which would otherwise make the silent refresh
        // look as if it had opened one.
        screens = {};
        StartSilentRefresh();
        ASSERT_TRUE(RunUntil([this] { return RefreshEnded(); }, 2.0f));
        EXPECT_FALSE(screens.Called("list " + scene)) << "a silent refresh opens nothing";
        EXPECT_TRUE(screens.Called("myrank " + scene));
    }
}

// With a connection but no answer the overlay stays up for at least 9.5 s, and the exchange must
// be over by 10.5 s. The warning, the closed overlay and the closed connection are checked
// together, as a player left behind an open overlay could not go on.
TEST_F(RankListFlowTest, NoAnswerWarnsClosesTheOverlayAndTheConnection) {
    ShowScene("Title");
    manager()->Check_SendServer_RequestRankList();
    RunFor(9.5f);
    EXPECT_TRUE(screens.loadingOpen);
    EXPECT_TRUE(RunUntil([this] { return !account()->Rank_SandIsEnd; }, 1.0f));
    EXPECT_EQ(screens.warnings, std::vector<int>{Warning::NoConnection});
    EXPECT_FALSE(screens.loadingOpen);
    EXPECT_FALSE(screens.Called("list Title"));
}

// The player's request gets about 10 s to connect, twice the silent refresh's wait: nothing is
// shown at 9.8 s and the warning is there at 10.3 s. isPushRank goes up with the call and must
// come down on failure, or a later silent answer could open a list nobody is asking for any more.
TEST_F(RankListFlowTest, NoConnectionForThePlayersListWarnsAndForgetsTheWish) {
    server.accept = false;
    manager()->Check_SendServer_RequestRankList();
    EXPECT_TRUE(manager()->isPushRank);
    RunFor(9.8f);
    EXPECT_TRUE(screens.warnings.empty());
    RunFor(0.5f);
    EXPECT_EQ(screens.warnings, std::vector<int>{Warning::NoConnection});
    EXPECT_FALSE(manager()->isPushRank);
    EXPECT_FALSE(screens.loadingOpen);
}

// A request that takes the place of one still waiting for its connection: the replaced request is
// never sent, and whoever waits for it must not wait for ever.
TEST_F(RankListFlowTest, ARequestReplacingAWaitingOneLetsItsStarterGoOn) {
    server.answers[Request::VersionCheck] = [] { return VersionAnswer(ErrorCode::SameNickname); };
    server.answers[Request::RankList] = [] { return ListAnswer(ErrorCode::Success); };
    struct Case {
        const char* name;
        std::function<void()> first, second;
        // Points at the profile flag the first request's starter waits on, so one loop can check a
        // different flag in each case.
        bool Account::*waitsOn;
        Request sent;
    };
    const Case cases[] = {
        {"a silent refresh, replaced by a version check", [this] { StartSilentRefresh(); },
         [this] { manager()->Check_SendServer_RequestCheckServerVersion(5); }, &Account::isSendRankingList,
         Request::VersionCheck},
        {"the start-up check, replaced by a silent refresh", [this] { manager()->start_CheckServerVersion(); },
         [this] { StartSilentRefresh(); }, &Account::m_Receive_First_ConnectServer, Request::RankList},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The SameNickname answer of the first case leaves its connection open. Without this the
        // next case would send at once, and there would be no waiting request to replace.
        client()->Destroy();
        const std::size_t requestsBefore = server.Requests().size();
        c.first();
        c.second();
        // Longer than the 5 s and 10 s waits, so any timeout of the replaced request would have
        // run out before the checks.
        RunFor(12.0f);
        // Requests add up over the cases. Exactly one more means the replaced request was neither
        // sent late nor sent along with the new one.
        ASSERT_EQ(server.Requests().size(), requestsBefore + 1);
        EXPECT_EQ(server.Requests().back(), c.sent) << "the newest request went";
        EXPECT_FALSE(account()->*c.waitsOn);
    }
}

// The player asks in the moment between a failed connect wait's end and its closing the client.
TEST_F(RankListFlowTest, AFailedConnectWaitLeavesANewerRequestItsConnection) {
    ShowScene("Title");
    server.accept = false;
    server.answers[Request::RankList] = [] { return ListAnswer(ErrorCode::Success); };
    StartSilentRefresh();
    // Stops on the frame where the connect time first passes 5 s, before the flow has gone on to
    // close the client. The new request is made right there, with no frame between, so the old
    // wait finds a newer request's connection when it resumes.
    ASSERT_TRUE(RunUntil([this] { return account()->m_SendServer_ConnectServertime > 5.0f; }, 6.0f));
    server.accept = true;
    manager()->Check_SendServer_RequestRankList();
    RunFor(1.0f);
    // The old refresh still lets its starter go on, while the single list request on the server
    // and the opened list show that the player's request survived it.
    EXPECT_TRUE(RefreshEnded());
    EXPECT_EQ(server.Count(Request::RankList), 1);
    EXPECT_TRUE(screens.Called("list Title"));
    EXPECT_TRUE(screens.warnings.empty());
}

}  // namespace
}  // namespace ranking::testing
