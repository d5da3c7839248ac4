// The lobby's my-rank box when the lobby opens: "-" and no flag without a nickname, the saved ranks
// without a held list, the held list's ranks, and the "renew" markers while the player is ranked
// nowhere yet.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/profile/Account.h"
#include "core/ranking/RankListData.h"
#include "platform/engine/Object.h"
#include "platform/engine/testing/TestEngine.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "ui/ranking/RankingEntry.h"

namespace {

struct Case {
    const char* what;
    std::string nickname;
    bool blocked;
    // Nothing held and a held rank of 0 are different cases: without a list the saved ranks count,
    // while a held 0 means not ranked.
    std::optional<std::pair<int, int>> heldRanks;  // world, country
    int savedGlobal;
    int savedCountry;
    // With a nickname, 30 is shown as it is, 0 falls back to the profile's RankingFlag of 12, and
    // 300 gives 255, the value also expected when there is no nickname.
    int currentFlag;
    MyRankBox expected;
};

TEST(MyRankBox, WhatTheLobbyShowsWhenItOpens) {
    // The rows show which source wins. A block hides even the held 4 and 1. A held list replaces
    // both saved ranks, so its country rank of 0 gives "-" although 3 is saved.
    const std::vector<Case> cases = {
        {"no nickname", "", false, std::nullopt, 5, 2, 30, {"-", "-", true, false, 255}},
        {"blocked", "Tester", true, std::pair{4, 1}, 5, 2, 30, {"-", "-", true, false, 30}},
        {"the saved ranks", "Tester", false, std::nullopt, 57, 0, 0, {"57", "-", true, false, 12}},
        {"the held list's ranks", "Tester", false, std::pair{9, 0}, 57, 3, 30, {"9", "-", true, false, 30}},
        {"ranked nowhere yet", "Tester", false, std::pair{0, 0}, 57, 3, 300, {"-", "-", false, true, 255}},
    };
    for (const Case& c : cases) {
        engine::testing::TestEngine world;
        prefs::MemoryPreferenceStore store;
        prefs::SetCurrent(&store);
        {
            // The profile is filled before the entry is built, because the box is worked out from
            // it as the lobby opens.
            Account& account = *Account::Instance();
            account.RankingNickname = c.nickname;
            account.RankBlock = c.blocked;
            account.RankingFlag = 12;
            account.currentFlag = c.currentFlag;
            account.globalRank = c.savedGlobal;
            account.countryRank = c.savedCountry;
            if (c.heldRanks) {
                auto answer = std::make_shared<RankListAnswer>();
                // Hides the engine of the same name until this block ends; the Build call below
                // means the engine again.
                RankListRow world;
                world.Rank = c.heldRanks->first;
                RankListRow country;
                country.Rank = c.heldRanks->second;
                // The list of rows stays empty, as the box needs only the player's own row.
                answer->RankDataInfo = RankListBlock{{}, world, 0};
                answer->RankDataInfo_MyCountry = RankListBlock{{}, country, 0};
                account.m_Receive_SendServer_RequestRankList_Data = answer;
            }
            RankingEntry* entry = nullptr;
            world.Build([&] { entry = engine::CreateObject("UI Root")->AddComponent<RankingEntry>(); });
            world.RunFrames(1);
            EXPECT_EQ(entry->MyRank(), c.expected) << c.what;
        }
        // The store ends with this pass of the loop, so the global pointer to it is cleared first.
        prefs::SetCurrent(nullptr);
    }
}

}  // namespace
