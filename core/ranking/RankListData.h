#pragma once
// Turns the ranking server's rank-list answer into the world and country rows the ranking screens
// show, and the player's own ranks.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct RankListRow {
    std::int32_t Rank = 0;
    std::int32_t Stage = 0;
    std::int32_t Star = 0;
    std::int32_t Flag = 0;
    std::string NickName;

    friend bool operator==(const RankListRow&, const RankListRow&) = default;
};

// One block of the answer (world or the player's country) as it arrived.
struct RankListBlock {
    std::vector<std::string> TopRankList;  // one JSON object text per row
    std::optional<RankListRow> MyRank;
    std::int64_t NextChangeTime = 0;  // device-local ticks: the block is current until then
};

// A rank-list answer as the profile keeps it (Account::m_Receive_SendServer_RequestRankList_Data):
// the ranking client fills it from the server's message. A block the message lacked stays none.
struct RankListAnswer {
    std::optional<RankListBlock> RankDataInfo;            // the world
    std::optional<RankListBlock> RankDataInfo_MyCountry;  // the player's country
    std::int32_t ErrorCode = 0;                           // the server's answer code (0: success)
    std::int64_t ServerTimeTicks = 0;                     // the server's time; below 0: no valid date
};

struct RankLists {
    std::vector<RankListRow> world;
    std::vector<RankListRow> country;
    int globalRank = 0;
    int currentFlag = 0;
    int countryRank = 0;
};

class RankListData {
public:
    // A missing block (nullptr) gives an empty list and ranks of 0. Empty or unreadable row texts
    // are skipped in both lists with a log line; rows keep the order received.
    static RankLists Convert(const RankListBlock* world, const RankListBlock* country);

    // One row text: a JSON object whose keys are "Rank", "Stage", "Star", "Flag" (integers) and
    // "NickName" (text). Missing keys keep their defaults, unknown keys are ignored, case matters.
    // None for text that is not such an object or holds a known key of the wrong type.
    static std::optional<RankListRow> ReadRow(std::string_view json);
};
