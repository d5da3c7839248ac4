// Creating a nickname: what each answer does, and where a new nickname leads next.

#include "tests/services/ranking_flows/FlowFixture.h"

namespace ranking::testing {
namespace {

using Warning = RankingMgr::Warning;

// Runs the nickname exchange from the manager's call to its effects on the account, the screens
// and the requests the server saw. A test sets the account state and the scripted answers, starts
// a check on the manager, then runs frames, since nothing is answered without them.
// Connected_Server chooses the route: 0 means no version check yet, 1 accepted, 2 outdated.
// Rank_SandIsEnd is false again once an exchange is over, which the tests that run several cases
// rely on before starting the next.
const DateTime kServerTime = DateTime::Calendar(2025, 6, 2);

class NicknameFlowTest : public FlowFixture {
protected:
    // The version check and the list succeed by default. The nickname request has no answer until
    // AnswerNickname gives it one, so the server stays silent about it.
    NicknameFlowTest() {
        account()->m_SendServer_TempNickname = "newname";
        server.answers[Request::VersionCheck] = [] { return VersionAnswer(ErrorCode::Success); };
        server.answers[Request::RankList] = [] { return ListAnswer(ErrorCode::Success); };
    }
    // The answer is built later, when the server reads the request, so the code and ticks are
    // captured by value.
    void AnswerNickname(ErrorCode code, std::int64_t ticks = kServerTime.Ticks()) {
        server.answers[Request::CreateNickname] = [code, ticks] { return NicknameAnswer(code, ticks); };
    }
};

TEST_F(NicknameFlowTest, ANewNicknameLeadsToTheListByTheVersionKnown) {
    struct Case {
        const char* name;
        int connectedServer;
        std::vector<Request> requests;
        int connections;
        bool listOpens;
    };
    // Without a known version the check is sent after the nickname and before the list, yet the
    // three requests need only two connections. An outdated version still lets the nickname
    // through but opens no list.
    const Case cases[] = {
        {"no version check yet", 0, {Request::CreateNickname, Request::VersionCheck, Request::RankList}, 2, true},
        {"version accepted", 1, {Request::CreateNickname, Request::RankList}, 2, true},
        {"version outdated", 2, {Request::CreateNickname}, 1, false},
    };
    ShowScene("Title");
    AnswerNickname(ErrorCode::Success);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The screens and the account carry over from the previous case, so recorded calls and the
        // nickname are cleared first.
        screens = {};
        account()->RankingNickname.clear();
        account()->Connected_Server = c.connectedServer;
        // The server's totals grow over all cases; each case compares only what it added.
        const std::size_t requestsBefore = server.Requests().size();
        const int connectionsBefore = server.Connections();

        manager()->Check_SendServer_CreateNickname();
        // A fixed two seconds covers the follow-up exchange as well, and would also show a request
        // too many.
        RunFor(2.0f);
        const std::vector<Request> requests(server.Requests().begin() + static_cast<long>(requestsBefore),
                                            server.Requests().end());
        EXPECT_EQ(requests, c.requests);
        EXPECT_EQ(server.Connections() - connectionsBefore, c.connections);
        EXPECT_EQ(account()->RankingNickname, "newname");
        EXPECT_EQ(account()->RankingNicknameTime, kServerTime);
        EXPECT_TRUE(screens.Called("popup close"));
        EXPECT_EQ(screens.Called("list Title"), c.listOpens);
        EXPECT_TRUE(screens.warnings.empty());
        EXPECT_FALSE(account()->isCreateNickName);
        EXPECT_FALSE(manager()->isPushRank);
        EXPECT_FALSE(screens.loadingOpen);
        EXPECT_FALSE(account()->Rank_SandIsEnd) << "every exchange closed its connection";
    }
}

TEST_F(NicknameFlowTest, ASuccessSavesTheProfileAndTheCloudSnapshot) {
    // With the version outdated no list request follows, so the single cloud save belongs to the
    // nickname's success.
    account()->Connected_Server = 2;
    AnswerNickname(ErrorCode::Success);
    manager()->Check_SendServer_CreateNickname();
    RunFor(1.0f);
    EXPECT_EQ(cloud.SaveCount(), 1);
    EXPECT_GT(RecordSaves(), 0);
}

TEST_F(NicknameFlowTest, RefusalsWarnAndKeepTheNicknameUnset) {
    struct Case {
        const char* name;
        ErrorCode code;
        int warning;
        bool popupCloses, block, block2;
    };
    const Case cases[] = {
        {"taken", ErrorCode::SameNickname, Warning::NicknameTaken, false, false, false},
        {"blocked", ErrorCode::BlockData, Warning::Blocked, true, true, false},
        {"blocked, second kind", ErrorCode::BlockData2, Warning::Blocked2, true, false, true},
        {"not registered", ErrorCode::NoRegisterData, Warning::NoNickname, false, false, false},
        {"outdated", ErrorCode::LowVersion, Warning::Outdated, false, false, false},
    };
    account()->Connected_Server = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screens = {};
        // A block flag set by one case would otherwise still be set in the next.
        account()->RankBlock = account()->RankBlock2 = false;
        AnswerNickname(c.code);
        manager()->Check_SendServer_CreateNickname();
        // The next case may start only after this exchange has ended.
        ASSERT_TRUE(RunUntil([this] { return !account()->Rank_SandIsEnd; }, 1.0f));
        EXPECT_EQ(screens.warnings, std::vector<int>{c.warning});
        EXPECT_EQ(screens.Called("popup close"), c.popupCloses);
        EXPECT_EQ(account()->RankBlock, c.block);
        EXPECT_EQ(account()->RankBlock2, c.block2);
        EXPECT_EQ(account()->RankingNickname, "");
        EXPECT_FALSE(screens.loadingOpen);
    }
    // Checked once for all five refusals: none of them leads on to the list.
    EXPECT_EQ(server.Count(Request::RankList), 0);
}

TEST_F(NicknameFlowTest, AServerTimeThatIsNoDateLeavesTheNicknameTime) {
    account()->Connected_Server = 2;
    const DateTime before = account()->RankingNicknameTime;
    // Negative ticks are no valid date. The nickname is still taken over, and only its time keeps
    // the earlier value.
    AnswerNickname(ErrorCode::Success, -5);
    manager()->Check_SendServer_CreateNickname();
    RunFor(1.0f);
    EXPECT_EQ(account()->RankingNickname, "newname");
    EXPECT_EQ(account()->RankingNicknameTime, before);
}

TEST_F(NicknameFlowTest, AVersionCheckFirstThenTheNicknameOnTheSameConnection) {
    account()->Connected_Server = 0;
    AnswerNickname(ErrorCode::SameNickname);
    // With 5 as the argument, an accepted version check continues with the nickname request.
    manager()->Check_SendServer_RequestCheckServerVersion(5);
    RunFor(1.0f);
    EXPECT_EQ(server.Requests(), (std::vector<Request>{Request::VersionCheck, Request::CreateNickname}));
    // Both requests share one connection, unlike the list after a new nickname, which opens
    // another.
    EXPECT_EQ(server.Connections(), 1);
    EXPECT_EQ(account()->Connected_Server, 1);
    EXPECT_EQ(screens.warnings, std::vector<int>{Warning::NicknameTaken});
}

TEST_F(NicknameFlowTest, AnOutdatedVersionStopsBeforeTheNickname) {
    // Replaces the accepting answer set up by the fixture's constructor.
    server.answers[Request::VersionCheck] = [] { return VersionAnswer(ErrorCode::LowVersion); };
    manager()->Check_SendServer_RequestCheckServerVersion(5);
    RunFor(1.0f);
    EXPECT_EQ(server.Requests(), std::vector<Request>{Request::VersionCheck});
    EXPECT_EQ(account()->Connected_Server, 2);
    EXPECT_EQ(screens.warnings, std::vector<int>{Warning::Outdated});
    EXPECT_FALSE(screens.loadingOpen);
}

TEST_F(NicknameFlowTest, NoAnswerInTenSecondsWarns) {
    manager()->Check_SendServer_CreateNickname();
    // The server accepts the connection but never answers the nickname. The two runs stop at 9.8
    // and about 10.3 seconds, on either side of the ten-second limit, with room for frame
    // rounding.
    RunFor(9.8f);
    EXPECT_TRUE(screens.warnings.empty());
    RunFor(0.5f);
    EXPECT_EQ(screens.warnings, std::vector<int>{Warning::NoConnection});
    EXPECT_FALSE(screens.loadingOpen);
    EXPECT_FALSE(account()->Rank_SandIsEnd);
}

}  // namespace
}  // namespace ranking::testing
