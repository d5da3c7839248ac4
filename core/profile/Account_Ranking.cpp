// Account: the ranking data of the profile (country flag, rank-list rows, nickname word lists).

#include "core/profile/Account.h"
#include "core/tables/FlagTable.h"
#include "core/ranking/NicknameFilter.h"
#include "core/ranking/RankListData.h"
#include "platform/engine/Assets.h"
#include "platform/log/Log.h"

namespace {

// The values are matched by position, so a reordering of the members of RankDataInfo2 must be
// repeated here.
std::vector<RankDataInfo2> ToRankRows(const std::vector<RankListRow>& rows) {
    std::vector<RankDataInfo2> converted;
    converted.reserve(rows.size());
    for (const auto& row : rows) converted.push_back({row.Rank, row.Stage, row.Star, row.Flag, row.NickName});
    return converted;
}

// The pointer leads into the optional itself, so it is valid only while the answer that owns the
// block lives. An absent block becomes null.
const RankListBlock* BlockOf(const std::optional<RankListBlock>& block) { return block ? &*block : nullptr; }

}  // namespace

// The result depends on DeviceLanguage, which must be set before the call.
void Account::CheckFlagLanguage() {
    RankingFlag = FlagTable::noFlag;
    RankingFlag = FlagTable::FindFlag(DeviceLanguage);
}

void Account::Change_RequestRankList_Data() {
    // The saved ranks are the player's; an answer that does not carry them must not zero them.
    const RankListAnswer* answer = m_Receive_SendServer_RequestRankList_Data.get();
    if (answer == nullptr) {
        logging::Warning("Account > no rank-list answer to convert; the saved ranks stay");
        return;
    }
    // The two blocks are handled independently: an answer with only the world block replaces the
    // world list and leaves the country list and countryRank as they were.
    const RankListBlock* world = BlockOf(answer->RankDataInfo);
    const RankListBlock* country = BlockOf(answer->RankDataInfo_MyCountry);
    const RankLists lists = RankListData::Convert(world, country);
    if (world != nullptr) {
        m_Receive_SendServer_RequestRankList_Data_changeList = ToRankRows(lists.world);
        // A block can list others without the player's own rank. The rows are then still replaced,
        // while globalRank and currentFlag keep their saved values.
        if (world->MyRank) {
            globalRank = lists.globalRank;
            currentFlag = lists.currentFlag;
        }
    }
    if (country != nullptr) {
        m_Receive_SendServer_RequestRankList_Data_changeList_Conutry = ToRankRows(lists.country);
        if (country->MyRank) countryRank = lists.countryRank;
    }
}

void Account::GetFilterList() {
    // The current lists go in and come back in the order Korean, English, Japanese, so a list that
    // the filter leaves alone returns unchanged.
    NicknameFilterLists lists{Filter_KO, Filter_US, Filter_JA};
    const TextResourceLoader packedData = [](const std::string& path) { return engine::Assets::ReadText(path); };
    NicknameFilter::GetFilterList(packedData, lists);
    Filter_KO = std::move(lists.korean);
    Filter_US = std::move(lists.english);
    Filter_JA = std::move(lists.japanese);
}
