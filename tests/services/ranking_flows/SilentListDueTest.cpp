// When the start scene, the stage end and the pause menu ask for a silent list refresh, and what
// the screens get when the ui has installed none.

#include "platform/log/Log.h"
#include "tests/services/ranking_flows/FlowFixture.h"

namespace ranking::testing {
namespace {

class SilentListDueTest : public FlowFixture {};

// A list is due when the player has a nickname, neither block is set, the game is online, and the
// held list is missing, has no world list or has passed its change time. That comparison is
// strict: one tick past is due, exactly now is not.
TEST_F(SilentListDueTest, DueOnlyForAnUnblockedPlayerWithANicknameOnlineWithoutACurrentList) {
    const DateTime now = DateTime::Calendar(2025, 6, 2);
    // Builds a held answer whose only meaningful content is the moment at which its world list
    // changes.
    const auto heldUntil = [](DateTime until) {
        auto held = std::make_shared<RankListAnswer>();
        held->RankDataInfo = RankListBlock{{}, std::nullopt, until.Ticks()};
        return held;
    };
    struct Case {
        const char* name;
        std::string nickname;
        bool block, block2, online;
        std::shared_ptr<RankListAnswer> held;
        bool due;
    };
    const Case cases[] = {
        {"no list yet", "me", false, false, true, nullptr, true},
        {"the list changed before now", "me", false, false, true, heldUntil(now.AddTicks(-1)), true},
        {"the list changes exactly now", "me", false, false, true, heldUntil(now), false},
        {"the list is current", "me", false, false, true, heldUntil(now.AddDays(1)), false},
        {"an answer without a world list", "me", false, false, true, std::make_shared<RankListAnswer>(), true},
        {"no nickname", "", false, false, true, nullptr, false},
        {"blocked", "me", true, false, true, nullptr, false},
        {"blocked, second kind", "me", false, true, true, nullptr, false},
        {"offline", "me", false, false, false, nullptr, false},
    };
    for (const Case& c : cases) {
        // Every input is set on each pass, so no case inherits a block or a held list from the one
        // before.
        account()->RankingNickname = c.nickname;
        account()->RankBlock = c.block;
        account()->RankBlock2 = c.block2;
        account()->m_Receive_SendServer_RequestRankList_Data = c.held;
        EXPECT_EQ(RankingMgr::IsSilentListDue(*account(), now, c.online), c.due) << c.name;
    }
}

// Follows the change time from the server's answer into the held list and on to the due check.
// With 4242 sent, the list still counts as current at tick 4242 and is due at 4243.
TEST_F(SilentListDueTest, TheListAnswerKeepsWhenItChanges) {
    server.answers[Request::RankList] = [] { return ListAnswer(ErrorCode::Success, 0, 4242); };
    account()->RankingNickname = "me";
    account()->isSendRankingList = true;
    manager()->SendServerInfo();
    RunFor(1.0f);
    const auto& held = account()->m_Receive_SendServer_RequestRankList_Data;
    ASSERT_TRUE(held && held->RankDataInfo);
    EXPECT_EQ(held->RankDataInfo->NextChangeTime, 4242);
    EXPECT_FALSE(RankingMgr::IsSilentListDue(*account(), DateTime(4242), true));
    EXPECT_TRUE(RankingMgr::IsSilentListDue(*account(), DateTime(4243), true));
}

TEST_F(SilentListDueTest, WithoutScreensEachCallLogsOneLine) {
    // With no screens installed, a warning must still be harmless to call and leave a trace.
    RankingScreens::Install(nullptr);
    logging::Capture capture;
    manager()->PlayWarningPanel(18);
    manager()->PlayWarningPanel(3);
    // One line for each call, also for a warning without a text: 18 is logged with the text key
    // rank18, 3 with an empty one.
    ASSERT_EQ(capture.Lines().size(), 2u);
    EXPECT_TRUE(capture.Contains("warning 18, text \"rank18\""));
    EXPECT_TRUE(capture.Contains("warning 3, text \"\""));
}

}  // namespace
}  // namespace ranking::testing
