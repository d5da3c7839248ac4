// The progress report after a cleared stage: sent without a wait, and silent when it cannot be.

#include "tests/services/ranking_flows/FlowFixture.h"

namespace ranking::testing {
namespace {

class ProgressReportTest : public FlowFixture {
protected:
    // The nickname is set for each test here; the cached-list test below turns on whether the
    // server knows this player.
    ProgressReportTest() { account()->RankingNickname = "me"; }
};

// The limit is bracketed: after 0.15 s the client is still trying, after 0.30 s it has given up,
// so the 0.2 s limit lies between. Giving up shows no warning or overlay, and no request ever
// reaches the server.
TEST_F(ProgressReportTest, AnUnreachableServerIsGivenUpSilentlyAfterAFifthOfASecond) {
    server.accept = false;
    manager()->Check_SendServer_RequestReflashRankList();
    RunFor(0.15f);
    EXPECT_TRUE(account()->Rank_SandIsEnd) << "still trying";
    RunFor(0.15f);
    EXPECT_FALSE(account()->Rank_SandIsEnd) << "given up";
    EXPECT_TRUE(screens.warnings.empty());
    EXPECT_FALSE(screens.Called("loading open"));
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(ProgressReportTest, TheAnswerClosesTheConnection) {
    server.answers[Request::Report] = [] { return std::optional<Bytes>(EncodeMessage(ResponseReflashRankData_v62{})); };
    manager()->Check_SendServer_RequestReflashRankList();
    ASSERT_TRUE(RunUntil([this] { return !account()->Rank_SandIsEnd; }, 1.0f));
    EXPECT_EQ(server.Requests(), std::vector<Request>{Request::Report});
    EXPECT_TRUE(screens.warnings.empty());
    EXPECT_FALSE(screens.Called("loading open"));
}

// No answer is set for the report, so the server receives it and stays quiet. After a second the
// client is still connected, and the list request that follows must go out on the same connection,
// which is why the server counts one connection and not two.
TEST_F(ProgressReportTest, AnUnansweredReportLeavesTheConnectionForTheNextRequest) {
    manager()->Check_SendServer_RequestReflashRankList();
    RunFor(1.0f);
    ASSERT_EQ(server.Requests(), std::vector<Request>{Request::Report});
    EXPECT_TRUE(client()->CheckConnect());
    server.answers[Request::RankList] = [] { return ListAnswer(ErrorCode::Success); };
    account()->isSendRankingList = true;
    manager()->SendServerInfo();
    RunFor(1.0f);
    EXPECT_EQ(server.Connections(), 1);
    EXPECT_FALSE(account()->isSendRankingList);
}

// The held list carries the error code of its own answer. One with NoRegisterData is dropped and
// one with Success is kept. The server answers neither report, so the drop follows from sending
// and not from a reply.
TEST_F(ProgressReportTest, ACachedListThatDoesNotKnowThePlayerIsDroppedOnceSent) {
    for (const auto& [code, kept] : {std::pair{ErrorCode::NoRegisterData, false}, std::pair{ErrorCode::Success, true}}) {
        auto held = std::make_shared<RankListAnswer>();
        held->ErrorCode = static_cast<std::int32_t>(code);
        account()->m_Receive_SendServer_RequestRankList_Data = held;
        manager()->Check_SendServer_RequestReflashRankList();
        RunFor(0.5f);
        EXPECT_EQ(account()->m_Receive_SendServer_RequestRankList_Data != nullptr, kept) << static_cast<int>(code);
        // An unanswered report leaves its connection open, so it is torn down here and the second
        // pass starts from an unconnected client like the first.
        client()->Destroy();
    }
}

}  // namespace
}  // namespace ranking::testing
