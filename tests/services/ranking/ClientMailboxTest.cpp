// The ranking client over a scripted socket: what reaches the profile's mailbox, and when the
// client delivers nothing.

#include <gtest/gtest.h>

#include "core/ranking/RankListData.h"
#include "tests/services/ranking/ClientFixture.h"
#include "tests/services/ranking/ExpectedBytes.h"
#include "tests/services/ranking/ScriptedSocket.h"

namespace ranking {
namespace {

// Each test scripts both directions: it pushes the server's datagrams onto network.toGame, runs a
// frame so that the client reads them, then looks at the account's mailbox and at
// network.fromGame.
class RankingClientMailboxTest : public testing::ClientFixture {
protected:
    // The socket setup has to be installed before Client_Start, which opens the connection through
    // it.
    RankingClientMailboxTest() { UseSockets(testing::SocketsOn(network)); }

    // Starts the client and lets the server accept it.
    void StartConnected() {
        client()->Client_Start();
        const Transport* transport = client()->Transport();
        // The accept echoes the connect time of the client's own request, so it can only be built
        // after Client_Start. It is 11 bytes long: one type byte, eight for the time and two
        // zeros.
        network.toGame.push_back(testing::Cat({{0x06}, testing::I64(transport->ConnectTime()), {0, 0}}));
        Frame();
        ASSERT_TRUE(client()->CheckConnect());
        // Discards the connect request, so later checks of fromGame see only what the test itself
        // causes.
        network.TakeSent();
    }
    // The server's next packet on the reliable ordered channel.
    void ServerSends(const Bytes& payload) {
        network.toGame.push_back(ChanneledPacketBytes(0, serverSequence, payload));
        // Each packet needs the following number on an ordered channel. The count starts at 0 with
        // the fixture, matching a new connection.
        serverSequence = NextSequence(serverSequence);
    }
    // The country rank is the global rank plus one, so a mix-up of the two shows: RankList(3, ...)
    // must give globalRank 3 and countryRank 4.
    static ResponseRankListData_v62 RankList(std::int32_t myRank, std::vector<std::string> rows) {
        ResponseRankListData_v62 answer;
        answer.RankDataInfo.TopRankList = std::move(rows);
        answer.RankDataInfo.MyRank = {myRank, 40, 50, 7, "me"};
        answer.RankDataInfo_MyCountry.MyRank = {myRank + 1, 40, 50, 7, "me"};
        answer.RankDataInfo.NextChangeTime = 1234;
        return answer;
    }
    int DisconnectsSent() const {
        int count = 0;
        // The low five bits of the first byte are the packet type and the bits above them vary by
        // connection, so the mask lets a disconnect count whichever connection sent it. Counts
        // everything since the last TakeSent.
        for (const Bytes& datagram : network.fromGame) count += (datagram[0] & 0x1f) == 7 && datagram.size() == 9;
        return count;
    }

    using Transport = RankingTransport;
    testing::Network network;
    std::uint16_t serverSequence = 0;
};

TEST_F(RankingClientMailboxTest, ConnectingFillsTheConnectFlags) {
    // Read before the start, to show that the flag comes from connecting and is not set from the
    // outset.
    EXPECT_FALSE(client()->CheckFirstConnect());
    StartConnected();
    EXPECT_TRUE(client()->CheckFirstConnect());
    EXPECT_TRUE(client()->IsPeer());
    EXPECT_TRUE(account()->m_Receive_ConnectServer);
    EXPECT_TRUE(account()->m_Receive_First_ConnectServer);
    EXPECT_TRUE(account()->Rank_SandIsEnd);
}

TEST_F(RankingClientMailboxTest, TwoRankListsLeaveTheMailboxOnOneInstanceHoldingTheSecond) {
    StartConnected();
    ServerSends(EncodeMessage(RankList(3, {"{\"Rank\":1,\"Flag\":12,\"NickName\":\"a\"}"})));
    Frame();
    ASSERT_TRUE(account()->m_Receive_SendServer_RequestRankList);
    // Kept so that the second answer can be compared with it, both by identity and by content.
    const auto first = account()->m_Receive_SendServer_RequestRankList_Data;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(account()->m_manual_sendreflashserver, 2);
    EXPECT_EQ(account()->globalRank, 3);
    EXPECT_EQ(account()->countryRank, 4);

    ServerSends(EncodeMessage(RankList(9, {"{\"Rank\":5,\"Flag\":900}", "{\"Rank\":6,\"Flag\":255}"})));
    Frame();
    EXPECT_EQ(account()->m_Receive_SendServer_RequestRankList_Data, first) << "the same instance";
    // Read through the pointer taken before the second answer. The first list had one row, so two
    // rows prove that the same object was refilled.
    EXPECT_EQ(first->RankDataInfo->TopRankList.size(), 2u);
    EXPECT_EQ(client()->RankListAnswerMessage()->RankDataInfo.MyRank.Rank, 9);
    EXPECT_EQ(client()->RankListAnswerMessage()->RankDataInfo.NextChangeTime, 1234);
    EXPECT_EQ(account()->globalRank, 9);
    const auto& rows = account()->m_Receive_SendServer_RequestRankList_Data_changeList;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Flag, kUnknownFlag) << "a flag the sheet lacks";
    EXPECT_EQ(rows[1].Flag, 255);
}

TEST_F(RankingClientMailboxTest, AnAnswerCutShortLeavesTheKeptAnswerWhole) {
    StartConnected();
    ServerSends(EncodeMessage(RankList(3, {"{\"Rank\":1}"})));
    Frame();
    Bytes cut = EncodeMessage(RankList(8, {"{\"Rank\":2}", "{\"Rank\":3}"}));
    // Only the last three bytes are missing, so decoding fails after most of the message has been
    // read. Rank 3 and its single row survive only if a partial result never reaches the kept
    // answer.
    cut.resize(cut.size() - 3);
    // The first answer set this flag. Without clearing it, the check below could not tell whether
    // the cut answer was delivered.
    account()->m_Receive_SendServer_RequestRankList = false;
    ServerSends(cut);
    Frame();
    EXPECT_FALSE(account()->m_Receive_SendServer_RequestRankList);
    const ResponseRankListData_v62& kept = *client()->RankListAnswerMessage();
    EXPECT_EQ(kept.RankDataInfo.MyRank.Rank, 3);
    EXPECT_EQ(kept.RankDataInfo.TopRankList, (std::vector<std::string>{"{\"Rank\":1}"}));
    EXPECT_TRUE(client()->CheckConnect()) << "a bad answer keeps the connection";
}

// One payload holds three parts: a good version answer, an unknown id and a good rank list. The
// first is delivered, and the list is dropped although it is well formed.
TEST_F(RankingClientMailboxTest, AnUnknownIdEndsThePayloadButNotTheConnection) {
    StartConnected();
    ResponseCheckServerVersion_v62 version;
    version.ErrorCode = ErrorCode::LowVersion;
    Bytes payload = EncodeMessage(version);
    const Bytes unknown = testing::Le(0x0123456789abcdefULL, 8);
    payload.insert(payload.end(), unknown.begin(), unknown.end());
    const Bytes list = EncodeMessage(RankList(1, {}));
    payload.insert(payload.end(), list.begin(), list.end());
    ServerSends(payload);
    Frame();
    ASSERT_TRUE(account()->m_Receive_SendServer_CheckServerVersion);
    EXPECT_EQ(account()->m_Receive_SendServer_CheckServerVersion_Data->ErrorCode, ErrorCode::LowVersion);
    EXPECT_FALSE(account()->m_Receive_SendServer_RequestRankList);
    EXPECT_TRUE(client()->CheckConnect());

    // A later packet is still read, so the unknown id cost only the rest of its own payload.
    ResponseInputData_v62 created;
    created.ServerTimeTicks = 777;
    ServerSends(EncodeMessage(created));
    Frame();
    ASSERT_TRUE(account()->m_Receive_SendServer_CreateNickname);
    EXPECT_EQ(account()->m_Receive_SendServer_CreateNickname_Data->ServerTimeTicks, 777);
}

// The version answer shares the payload with the report answer and comes second. Handling the
// first closes the connection, and the loop over the payload has to notice that before it delivers
// the next.
TEST_F(RankingClientMailboxTest, AReportAnswerClosesInsideThePollThatDeliversIt) {
    StartConnected();
    Bytes payload = EncodeMessage(ResponseReflashRankData_v62{});
    const Bytes version = EncodeMessage(ResponseCheckServerVersion_v62{});
    payload.insert(payload.end(), version.begin(), version.end());
    ServerSends(payload);
    Frame();
    // Connecting had set this flag to true, so false here comes from the report answer.
    EXPECT_FALSE(account()->Rank_SandIsEnd);
    EXPECT_FALSE(client()->IsPeer());
    EXPECT_EQ(DisconnectsSent(), 1);
    EXPECT_FALSE(account()->m_Receive_SendServer_CheckServerVersion) << "nothing after the close";
}

TEST_F(RankingClientMailboxTest, NothingIsDeliveredAfterDestroy) {
    StartConnected();
    client()->Destroy();
    // Destroy sends its disconnect at once, without waiting for a frame.
    EXPECT_EQ(DisconnectsSent(), 1);
    ServerSends(EncodeMessage(RankList(1, {})));
    Frame();
    // A second poll without any time passing. Neither poll may deliver the list or send another
    // disconnect.
    client()->GetDataConnect();
    EXPECT_FALSE(account()->m_Receive_SendServer_RequestRankList);
    EXPECT_EQ(DisconnectsSent(), 1);
    EXPECT_FALSE(client()->SendReliableOrdered(RequestCheckServerVersionData_v62{})) << "no peer after Destroy";
}

TEST_F(RankingClientMailboxTest, ReconnectWhileConnectedSendsNothing) {
    StartConnected();
    client()->ReConnect();
    // StartConnected emptied the queue, so even a repeated connect request would show here.
    EXPECT_TRUE(network.fromGame.empty());
    EXPECT_TRUE(client()->CheckConnect());
}

TEST_F(RankingClientMailboxTest, ReconnectAfterDestroyOpensANewConnection) {
    StartConnected();
    // Has to be read before Destroy and ReConnect replace the connection it belongs to.
    const std::int64_t firstTime = client()->Transport()->ConnectTime();
    client()->Destroy();
    // Removes the disconnect that Destroy sent, leaving the new connect request as the first
    // entry.
    network.TakeSent();
    client()->ReConnect();
    ASSERT_EQ(network.fromGame.size(), 1u);
    EXPECT_EQ(network.fromGame[0].size(), 39u);
    // 0x25 is 0x20 + 5: type 5 in the low five bits and connection number 1 above them. Number 0
    // would give 0x05.
    EXPECT_EQ(network.fromGame[0][0], 0x25) << "the next connection number";
    // An accept echoes this time, so a larger value tells an answer to the new attempt from one to
    // the old.
    EXPECT_GT(client()->Transport()->ConnectTime(), firstTime);
    EXPECT_TRUE(account()->Rank_SandIsEnd);
}

TEST_F(RankingClientMailboxTest, SendingNeedsAPeerAndANetworkErrorForgetsIt) {
    client()->Client_Start();
    // Started but not yet accepted, so there is no peer: the message is turned down and not queued
    // for later.
    EXPECT_FALSE(client()->SendReliableOrdered(RequestCheckServerVersionData_v62{}));
    EXPECT_EQ(network.fromGame.size(), 1u) << "only the connect request";
    // The accept is written out here because StartConnected would skip the unaccepted state tested
    // above.
    network.toGame.push_back(testing::Cat({{0x06}, testing::I64(client()->Transport()->ConnectTime()), {0, 0}}));
    Frame();
    network.TakeSent();
    EXPECT_TRUE(client()->SendReliableOrdered(RequestCheckServerVersionData_v62{}));
    // The message leaves within the call itself, as no frame has run since the queue was emptied.
    EXPECT_EQ(network.fromGame.size(), 1u);
    network.refuseNext = true;
    Frame();
    EXPECT_FALSE(client()->IsPeer());
}

}  // namespace
}  // namespace ranking
