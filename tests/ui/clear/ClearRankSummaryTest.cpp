// The result screen's ranking summary as values: the tap's rules (the lobby's, but an expired list
// with a refused version warns "outdated"), the box's fill states, the hand and the progress submit.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/profile/Account.h"
#include "core/ranking/RankListData.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "services/ranking/RankingMessages.h"
#include "services/ranking/RankingMgr.h"
#include "ui/result/ClearRankSummary.h"

namespace {

// Checks the ranking summary's decisions as plain values, without opening a screen. In the tap and
// box tests each table row describes a player, Dress() writes that player into an Account of its
// own, and the result is compared whole; the last test changes a single account step by step. The
// fixture puts a memory store in place as the current preferences before an Account is made. The
// time is handed to ChooseTap as an argument, so a test decides by a number whether the held list
// has expired.
RankListRow RankedRow(int rank) {
    RankListRow row;
    row.Rank = rank;
    return row;
}

using W = RankingMgr::Warning;
constexpr std::int64_t kChange = 5000;  // the held list changes at this local time

// Current and Expired build the same answer and differ only in the time the tap test passes. None
// leaves the account without an answer, and NotRegistered is a held answer that carries an error
// code.
enum class Held { None, Current, Expired, NotRegistered };

// The defaults describe an online, named, unblocked player past stage 9, so a row names only what
// it changes, in the order of these fields. For connected the rows use 0 for not checked, 1 for
// connected and 2 for a refused version. A rank of 0 puts no row of the player's own into the
// answer.
struct Player {
    bool online = true;
    bool blocked = false;
    bool blocked2 = false;
    std::string nickname = "Mira";
    int cleared = 20;
    Held held = Held::None;
    int connected = 1;
    int worldRank = 0;
    int countryRank = 0;
};

class ClearRankSummaryTest : public ::testing::Test {
protected:
    void SetUp() override { prefs::SetCurrent(&store); }
    // The current store is a pointer to the fixture's member, so it is taken back before that
    // member is destroyed.
    void TearDown() override { prefs::SetCurrent(nullptr); }

    static void Dress(Account& account, const Player& player) {
        account.RankBlock = player.blocked;
        account.RankBlock2 = player.blocked2;
        account.RankingNickname = player.nickname;
        account.Last_ClearStageNum(player.cleared);
        account.Connected_Server = player.connected;
        account.RankingFlag = 7;
        // These kept ranks count only while no answer is held: the box then shows "321" and, for
        // the 0, "-". With an answer that ranks only the country, the world rank is "-" in spite
        // of the 321.
        account.globalRank = 321;
        account.countryRank = 0;
        if (player.held == Held::None) return;
        auto answer = std::make_shared<RankListAnswer>();
        // Both blocks are present in every held answer; only the player's own row in them is
        // optional.
        answer->RankDataInfo = RankListBlock{{}, std::nullopt, kChange};
        answer->RankDataInfo_MyCountry = RankListBlock{{}, std::nullopt, kChange};
        if (player.worldRank > 0) answer->RankDataInfo->MyRank = RankedRow(player.worldRank);
        if (player.countryRank > 0) answer->RankDataInfo_MyCountry->MyRank = RankedRow(player.countryRank);
        if (player.held == Held::NotRegistered) answer->ErrorCode = static_cast<std::int32_t>(ranking::ErrorCode::NoRegisterData);
        account.m_Receive_SendServer_RequestRankList_Data = answer;
    }

    prefs::MemoryPreferenceStore store;
};

// Rows that meet several conditions fix the order of the rules: offline wins over blocked, and
// blocked wins over a missing nickname. A current list opens even when the version was refused,
// but an expired one does not.
TEST_F(ClearRankSummaryTest, ATapTakesTheFirstRuleThatFits) {
    const struct {
        const char* what;
        Player player;
        RankingChoice expected;
    } cases[] = {
        {"offline", {.online = false, .blocked = true}, {RankingStep::Warning, W::NoConnection}},
        {"blocked", {.blocked = true, .nickname = ""}, {RankingStep::Warning, W::Blocked}},
        {"blocked, second kind", {.blocked2 = true}, {RankingStep::Warning, W::Blocked2}},
        {"no nickname after stage 9", {.nickname = "", .cleared = 10}, {RankingStep::CreateNickname}},
        {"no nickname before", {.nickname = "", .cleared = 9}, {RankingStep::Warning, W::NoNickname}},
        {"list not registered", {.held = Held::NotRegistered}, {RankingStep::Warning, W::ListNotRegistered}},
        {"a current list opens at once", {.held = Held::Current, .connected = 2}, {RankingStep::OpenList}},
        {"connected: ask for the list", {.held = Held::Expired, .connected = 1}, {RankingStep::RequestList}},
        {"not checked: check, then the list", {.connected = 0}, {RankingStep::VersionCheckThenList}},
        {"outdated, no list", {.connected = 2}, {RankingStep::Warning, W::Outdated}},
        {"outdated, expired list", {.held = Held::Expired, .connected = 2}, {RankingStep::Warning, W::Outdated}},
    };
    for (const auto& row : cases) {
        Account account;
        Dress(account, row.player);
        // The list is still current at the change time itself: 5000 opens it, 5001 finds it
        // expired.
        const std::int64_t now = row.player.held == Held::Expired ? kChange + 1 : kChange;
        EXPECT_EQ(clear_rank_summary::ChooseTap(account, row.player.online, DateTime(now)), row.expected) << row.what;
    }
}

// The expected box starts with the world and country rank texts and ends with the flag, which is
// 255 without a nickname although RankingFlag holds 7.
TEST_F(ClearRankSummaryTest, TheBoxIsFilledFromWhatThePlayerHas) {
    const struct {
        const char* what;
        Player player;
        MyRankBox expected;
    } cases[] = {
        {"no nickname: the default look", {.nickname = ""}, {"-", "-", true, false, 255}},
        {"blocked: the default look", {.blocked = true}, {"-", "-", true, false, 7}},
        {"no answer: the kept ranks", {}, {"321", "-", true, false, 7}},
        {"an answer", {.held = Held::Current, .worldRank = 12, .countryRank = 3}, {"12", "3", true, false, 7}},
        {"an answer that ranks only the country", {.held = Held::Current, .countryRank = 3}, {"-", "3", true, false, 7}},
        {"both ranks 0: renew", {.held = Held::Current}, {"-", "-", false, true, 7}},
        {"a refused list is still a held one", {.held = Held::NotRegistered}, {"-", "-", false, true, 7}},
    };
    for (const auto& row : cases) {
        Account account;
        Dress(account, row.player);
        // With 0 here for an unblocked player, a 7 in the box cannot have come from currentFlag.
        account.currentFlag = row.player.blocked ? 7 : 0;  // a named player's flag comes from RankingFlag
        EXPECT_EQ(clear_rank_summary::Filled(account), row.expected) << row.what;
    }
}

TEST_F(ClearRankSummaryTest, TheHandAndTheSubmitHaveTheirConditions) {
    Account account;
    // The hand needs stage 10 on the screen, 10 as the last cleared stage and no nickname; the
    // checks after the first each break one of these.
    account.Last_ClearStageNum(10);
    EXPECT_TRUE(clear_rank_summary::ShowsHint(10, account));
    EXPECT_FALSE(clear_rank_summary::ShowsHint(9, account));
    account.Last_ClearStageNum(11);
    EXPECT_FALSE(clear_rank_summary::ShowsHint(10, account)) << "stage 10 replayed later";
    // Back to 10, so that the nickname alone is what hides the hand.
    account.Last_ClearStageNum(10);
    account.RankingNickname = "Mira";
    EXPECT_FALSE(clear_rank_summary::ShowsHint(10, account));

    // Only the first row is due. The second differs from it in ownRefresh alone, 2 instead of 1.
    const struct {
        const char* what;
        int ownRefresh;
        PlayMode mode;
        bool cleared, online, named, due;
    } rows[] = {{"cleared", 1, PlayMode::Stage, true, true, true, true},
                {"own refresh failed", 2, PlayMode::Stage, true, true, true, false},
                {"lost", 0, PlayMode::Stage, false, true, true, false},
                {"classic", 0, PlayMode::Classic, true, true, true, false},
                {"offline", 0, PlayMode::Stage, true, false, true, false},
                {"no nickname", 0, PlayMode::Stage, true, true, false, false}};
    for (const auto& row : rows) {
        // One account serves all rows and still holds the nickname set above, so both fields are
        // written afresh each time.
        account.m_manual_sendreflashserver = row.ownRefresh;
        account.RankingNickname = row.named ? "Mira" : "";
        EXPECT_EQ(clear_rank_summary::ProgressDue(account, row.mode, row.cleared, row.online), row.due) << row.what;
    }
}

}  // namespace
