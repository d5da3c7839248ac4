/*
 * Checks how rank-list blocks, whose rows arrive as JSON texts, become typed rows and own ranks.
 * ReadRow turns one text into a row or nothing, and Convert runs over an optional world and
 * country block, gathers the readable rows and takes the player's ranks and flag from the own
 * rows. Bad rows cost themselves and a log line, not the whole list.
 */
#include <gtest/gtest.h>

#include "core/ranking/RankListData.h"
#include "platform/log/Log.h"

namespace {

RankListRow Row(int rank, int stage, int star, int flag, std::string nickName) {
    return {rank, stage, star, flag, std::move(nickName)};
}

}  // namespace

TEST(RankListData, ReadsRowTextsByFieldName) {
    struct Case {
        const char* json;
        std::optional<RankListRow> row;
    };
    // A missing field or a null name keeps its default, but a present field of the wrong type
    // refuses the whole row. 4294967296 is 2^32, which would pass as 0 if it were cut to 32 bits.
    const Case cases[] = {
        {R"({"Rank":1,"Stage":120,"Star":300,"Flag":18,"NickName":"Mina"})", Row(1, 120, 300, 18, "Mina")},
        {R"({"Rank":4})", Row(4, 0, 0, 0, "")},
        {R"({"NickName":"Jo","Extra":[1,2],"rank":9})", Row(0, 0, 0, 0, "Jo")},  // unknown keys, case matters
        {R"({"Rank":-1,"NickName":null})", Row(-1, 0, 0, 0, "")},
        {R"({"Rank":"1"})", std::nullopt},                 // a number written as text
        {R"({"Rank":1.5})", std::nullopt},
        {R"({"Rank":4294967296})", std::nullopt},          // beyond 32 bits
        {R"({"NickName":7})", std::nullopt},
        {R"([1,2])", std::nullopt},
        {R"({"Rank":1)", std::nullopt},
        {"not json", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(RankListData::ReadRow(c.json), c.row) << c.json;
}

TEST(RankListData, BuildsBothListsSkippingEmptyAndUnreadableRows) {
    const RankListBlock world{{R"({"Rank":1,"NickName":"A"})", "", "garbage", R"({"Rank":2,"NickName":"B"})"},
                              Row(57, 30, 80, 18, "Me")};
    const RankListBlock country{{"", R"({"Rank":1,"NickName":"K"})", "", R"({"Rank":"x"})"}, Row(3, 30, 80, 18, "Me")};
    logging::Capture capture;
    const RankLists lists = RankListData::Convert(&world, &country);
    EXPECT_EQ(lists.world, (std::vector<RankListRow>{Row(1, 0, 0, 0, "A"), Row(2, 0, 0, 0, "B")}));
    EXPECT_EQ(lists.country, (std::vector<RankListRow>{Row(1, 0, 0, 0, "K")}));
    EXPECT_EQ(lists.globalRank, 57);
    EXPECT_EQ(lists.currentFlag, 18);
    EXPECT_EQ(lists.countryRank, 3);
    // The number in the warning is the zero-based place in the incoming block, blanks counted:
    // "garbage" follows "A" and "" and so is row 2, though it would have been the second row of
    // the result.
    EXPECT_TRUE(capture.Contains("world row 2 is unreadable"));
    EXPECT_TRUE(capture.Contains("country row 3 is unreadable"));
}

TEST(RankListData, MissingBlocksOrOwnRowsGiveEmptyListsAndZeroRanks) {
    const RankListBlock worldWithoutMyRank{{R"({"Rank":1})"}, std::nullopt};
    // An own row with rank 0 ends in the same zeros as no own row, so ranks of 0 in the result do
    // not tell the two apart.
    const RankListBlock unranked{{}, Row(0, 0, 0, 0, "")};
    struct Case {
        const char* name;
        const RankListBlock* world;
        const RankListBlock* country;
        std::size_t worldRows;
    };
    const Case cases[] = {
        {"no blocks", nullptr, nullptr, 0},
        {"world without its own row, no country block", &worldWithoutMyRank, nullptr, 1},
        {"player ranked 0 in both", &unranked, &unranked, 0},
    };
    for (const auto& c : cases) {
        logging::Capture capture;
        const RankLists lists = RankListData::Convert(c.world, c.country);
        EXPECT_EQ(lists.world.size(), c.worldRows) << c.name;
        EXPECT_TRUE(lists.country.empty()) << c.name;
        EXPECT_EQ(lists.globalRank, 0) << c.name;
        EXPECT_EQ(lists.currentFlag, 0) << c.name;
        EXPECT_EQ(lists.countryRank, 0) << c.name;
    }
}
