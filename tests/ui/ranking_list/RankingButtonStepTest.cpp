// The lobby's ranking button takes the first step that fits the player: the network, the blocks,
// the nickname, the held list and its time of change, then the version the server accepted.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/profile/Account.h"
#include "core/ranking/RankListData.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "services/ranking/RankingMessages.h"
#include "services/ranking/RankingMgr.h"
#include "ui/ranking/RankingEntry.h"

namespace {

// Describes a player in a few fields, turns that into an Account, a network flag and a time, and
// checks the step RankingEntry::ChooseStep picks. Each table row sets the fields its rule looks at
// and leaves the rest at their defaults. Rows that break two rules at once show which one is
// tested first.
constexpr std::int64_t kChange = 5000;  // the held list's world block changes at this local time

// Current and Expired hold identical data and differ in the time handed to ChooseStep.
enum class Held { None, Current, Expired, NotRegistered, NoWorldBlock };

// The defaults describe a player no rule stops: online, not blocked, named and past stage 9. A row
// therefore lists just its departures from that.
struct Player {
    bool online = true;
    bool blocked = false;
    bool blocked2 = false;
    std::string nickname = "Tester";
    int cleared = 20;
    Held held = Held::None;
    // 0 stands for no version check yet, 1 for accepted, 2 for outdated.
    int connected = 1;
};

struct Case {
    const char* what;
    Player player;
    RankingChoice expected;
};

RankingChoice Warn(int code) { return {RankingStep::Warning, code}; }

class RankingButtonStepTest : public ::testing::Test {
protected:
    // The store is a fixture member, so TearDown unsets the pointer before the store is destroyed.
    void SetUp() override { prefs::SetCurrent(&store); }
    void TearDown() override { prefs::SetCurrent(nullptr); }

    RankingChoice Choose(const Player& player) {
        Account account;
        account.RankBlock = player.blocked;
        account.RankBlock2 = player.blocked2;
        account.RankingNickname = player.nickname;
        account.Last_ClearStageNum(player.cleared);
        account.Connected_Server = player.connected;
        if (player.held != Held::None) {
            auto answer = std::make_shared<RankListAnswer>();
            if (player.held != Held::NoWorldBlock) answer->RankDataInfo = RankListBlock{{}, std::nullopt, kChange};
            if (player.held == Held::NotRegistered) answer->ErrorCode = static_cast<std::int32_t>(ranking::ErrorCode::NoRegisterData);
            account.m_Receive_SendServer_RequestRankList_Data = answer;
        }
        // A list is still current at the very moment of its change: 5000 opens it, 5001 makes it
        // expired.
        const std::int64_t now = player.held == Held::Expired ? kChange + 1 : kChange;
        return RankingEntry::ChooseStep(account, player.online, DateTime(now));
    }

    prefs::MemoryPreferenceStore store;
};

TEST_F(RankingButtonStepTest, TheFirstRuleThatFitsDecides) {
    using W = RankingMgr::Warning;
    // Stage 9 is the edge for a missing nickname: 9 warns, 10 opens the popup. Outdated warns with
    // no list held, yet does nothing with an expired one.
    const std::vector<Case> cases = {
        {"offline beats everything", {.online = false, .blocked = true, .nickname = ""}, Warn(W::NoConnection)},
        {"blocked beats no nickname", {.blocked = true, .nickname = ""}, Warn(W::Blocked)},
        {"blocked of the second kind", {.blocked2 = true}, Warn(W::Blocked2)},
        {"no nickname after stage 9: the popup", {.nickname = "", .cleared = 10}, {RankingStep::CreateNickname}},
        {"no nickname up to stage 9", {.nickname = "", .cleared = 9}, Warn(W::NoNickname)},
        {"the held list is not registered", {.held = Held::NotRegistered}, Warn(W::ListNotRegistered)},
        {"a current list opens, whatever the version", {.held = Held::Current, .connected = 2}, {RankingStep::OpenList}},
        {"an expired list is asked again", {.held = Held::Expired, .connected = 1}, {RankingStep::RequestList}},
        {"a list without its world block counts as expired", {.held = Held::NoWorldBlock}, {RankingStep::RequestList}},
        {"no check yet: check, then the list", {.connected = 0}, {RankingStep::VersionCheckThenList}},
        {"outdated with no list held", {.connected = 2}, Warn(W::Outdated)},
        {"outdated with an expired list: nothing", {.held = Held::Expired, .connected = 2}, {RankingStep::Nothing}},
    };
    for (const Case& c : cases) {
        const RankingChoice chosen = Choose(c.player);
        EXPECT_EQ(chosen.step, c.expected.step) << c.what;
        // Rows that name just a step expect the default warning, so a stray code fails here too.
        EXPECT_EQ(chosen.warning, c.expected.warning) << c.what;
    }
}

}  // namespace
