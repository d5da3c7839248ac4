// The rank-list answer changes the player's saved ranks only where it carries the player's own row.

#include <gtest/gtest.h>

#include "core/profile/Account.h"
#include "core/ranking/RankListData.h"
#include "platform/log/Log.h"

namespace {

// The two lists are compared by row count alone, so a case proves that a list was replaced only
// where the new count differs from the old one.
struct Ranks {
    int globalRank;
    int countryRank;
    int currentFlag;
    std::size_t worldRows;
    std::size_t countryRows;

    friend bool operator==(const Ranks&, const Ranks&) = default;
};

Ranks RanksOf(const Account& account) {
    return {account.globalRank, account.countryRank, account.currentFlag,
            account.m_Receive_SendServer_RequestRankList_Data_changeList.size(),
            account.m_Receive_SendServer_RequestRankList_Data_changeList_Conutry.size()};
}

TEST(RankListAnswer, OnlyWhatTheAnswerCarriesChanges) {
    const RankListBlock worldWithMe{{R"({"Rank":1,"NickName":"A"})", R"({"Rank":2,"NickName":"B"})"},
                                    RankListRow{57, 30, 80, 22, "Me"}};
    const RankListBlock countryWithMe{{R"({"Rank":1,"NickName":"K"})"}, RankListRow{3, 30, 80, 22, "Me"}};
    const RankListBlock worldWithoutMe{{R"({"Rank":1,"NickName":"A"})"}, std::nullopt};
    // An own row holding rank 0 is still an own row: it must set countryRank to 0, whereas
    // std::nullopt leaves the saved rank alone.
    const RankListBlock countryUnranked{{}, RankListRow{0, 0, 0, 0, ""}};
    struct Case {
        const char* name;
        std::shared_ptr<RankListAnswer> answer;
        Ranks after;
    };
    // Every case starts from {120, 7, 18, 1, 1}. With both own rows, the world one gives rank 57
    // and flag 22 and the country one gives rank 3. The last case keeps flag 18 although its
    // country row carries flag 0, so the flag follows the world block.
    const Case cases[] = {
        {"no answer", nullptr, {120, 7, 18, 1, 1}},
        {"an answer with both own rows", std::make_shared<RankListAnswer>(RankListAnswer{worldWithMe, countryWithMe}),
         {57, 3, 22, 2, 1}},
        {"no own rows", std::make_shared<RankListAnswer>(RankListAnswer{worldWithoutMe, std::nullopt}),
         {120, 7, 18, 1, 1}},
        {"only the world block", std::make_shared<RankListAnswer>(RankListAnswer{worldWithMe, std::nullopt}),
         {57, 7, 22, 2, 1}},
        {"ranked 0 in the country", std::make_shared<RankListAnswer>(RankListAnswer{std::nullopt, countryUnranked}),
         {120, 0, 18, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Account account;
        account.globalRank = 120;
        account.countryRank = 7;
        account.currentFlag = 18;
        // Seeding one old row in both lists lets an emptied list (0 rows, as in the last case) be
        // told from one left untouched (1 row).
        account.m_Receive_SendServer_RequestRankList_Data_changeList = {{1, 40, 100, 18, "Old"}};
        account.m_Receive_SendServer_RequestRankList_Data_changeList_Conutry = {{1, 40, 100, 18, "Old"}};
        account.m_Receive_SendServer_RequestRankList_Data = c.answer;
        logging::Capture capture;
        account.Change_RequestRankList_Data();
        EXPECT_EQ(RanksOf(account), c.after);
    }
}

}  // namespace
