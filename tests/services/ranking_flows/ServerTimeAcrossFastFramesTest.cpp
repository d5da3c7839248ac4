// The flows against the independent test server running on its own clock, with the frames made as
// fast as a headless run makes them: a frame stands for 1/60 s, and the server must get that time to
// answer before the waits count it spent.

#include <memory>
#include <string>
#include <vector>

#include "core/profile/SaveDataUtility.h"
#include "tests/services/ranking_flows/FlowFixture.h"
#include "tests/support/PeerProcess.h"

namespace ranking::testing {
namespace {

class ServerTimeAcrossFastFramesTest : public FlowFixture {
protected:
    ServerTimeAcrossFastFramesTest() {
        // The game's own socket and clock, on a loopback port of the server's choosing.
        Client::UseTransportSetup(std::nullopt);
        config.Set("rankingServer.port", peer->Ready().at("port").get<int>());
        // Each answer leaves a while after its request, as from a server some way off.
        peer->Command({{"cmd", "set"}, {"knobs", {{"delay_ms", 150}}}});
        ShowScene("Title");
    }

    std::unique_ptr<testsupport::PeerProcess> peer = std::make_unique<testsupport::PeerProcess>(
        std::vector<std::string>{QELVO_PYTHON3, "-B", QELVO_RANKING_SERVER, "--port", "0", "--control-port", "0",
                                 "--db", ":memory:"},
        "ranking test server");
};

TEST_F(ServerTimeAcrossFastFramesTest, TheStartUpCheckANewNicknameAndItsListAllArrive) {
    manager()->start_CheckServerVersion();
    ASSERT_TRUE(RunUntil([this] { return !account()->m_Receive_First_ConnectServer; }, 10.0f));
    EXPECT_EQ(account()->Connected_Server, 1) << "the start-up check was answered";

    account()->m_SendServer_TempNickname = "Newbie";
    manager()->Check_SendServer_CreateNickname();
    ASSERT_TRUE(RunUntil([this] { return screens.Called("list Title"); }, 30.0f))
        << ::testing::PrintToString(screens.calls);
    EXPECT_TRUE(screens.warnings.empty()) << ::testing::PrintToString(screens.warnings);
    EXPECT_EQ(account()->RankingNickname, "Newbie");
    const SaveDataUtility::LoadResult stored = SaveDataUtility::Load(SaveDataUtility::SaveDataKey);
    EXPECT_EQ(stored.record.rankingnickname, "Newbie") << "the accepted nickname is saved";
    const auto& list = account()->m_Receive_SendServer_RequestRankList_Data;
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->ErrorCode, 0);
}

}  // namespace
}  // namespace ranking::testing
