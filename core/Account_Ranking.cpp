// Account: the ranking data of the profile (country flag, rank-list rows, nickname word lists).

#include "core/Account.h"
#include "core/FlagTable.h"
#include "core/NicknameFilter.h"
#include "core/RankListData.h"
#include "platform/engine/Assets.h"

#if __has_include("services/ranking/ResponseRankListData_v62.h")
#include "services/ranking/ResponseRankListData_v62.h"
// Set only when the answer's header is found, so that this file builds without it too;
// Change_RequestRankList_Data then takes the same path as when no answer has come.
#define QELVO_HAVE_RANK_LIST_ANSWER 1
#endif

namespace {

// Rows are filled by position, so the order here must match the member order of RankDataInfo2.
std::vector<RankDataInfo2> ToRankRows(const std::vector<RankListRow>& rows) {
    std::vector<RankDataInfo2> converted;
    converted.reserve(rows.size());
    for (const auto& row : rows) converted.push_back({row.Rank, row.Stage, row.Star, row.Flag, row.NickName});
    return converted;
}

#ifdef QELVO_HAVE_RANK_LIST_ANSWER
// A template, so that the world and country blocks may be of different types as long as their
// members have these names.
template <typename Block>
RankListBlock ToRankListBlock(const Block& block) {
    RankListBlock converted;
    // Copying by range lets the answer use another container or row type, provided its rows
    // convert to the list's own.
    converted.TopRankList.assign(block.TopRankList.begin(), block.TopRankList.end());
    converted.MyRank = RankListRow{block.MyRank.Rank, block.MyRank.Stage, block.MyRank.Star, block.MyRank.Flag,
                                   block.MyRank.NickName};
    return converted;
}
#endif

}  // namespace

// The flag comes from DeviceLanguage, which must therefore be set before this call.
void Account::CheckFlagLanguage() {
    RankingFlag = FlagTable::noFlag;
    RankingFlag = FlagTable::FindFlag(DeviceLanguage);
}

void Account::Change_RequestRankList_Data() {
    RankLists lists;
#ifdef QELVO_HAVE_RANK_LIST_ANSWER
    if (m_Receive_SendServer_RequestRankList_Data) {
        // Both blocks are locals that live until Convert returns, since it is given their
        // addresses.
        const auto world = ToRankListBlock(m_Receive_SendServer_RequestRankList_Data->RankDataInfo);
        const auto country = ToRankListBlock(m_Receive_SendServer_RequestRankList_Data->RankDataInfo_MyCountry);
        lists = RankListData::Convert(&world, &country);
    } else {
        lists = RankListData::Convert(nullptr, nullptr);
    }
#else
    lists = RankListData::Convert(nullptr, nullptr);
#endif
    // Both row lists are replaced whole, so rows of an earlier answer do not mix with the new
    // ones.
    m_Receive_SendServer_RequestRankList_Data_changeList = ToRankRows(lists.world);
    m_Receive_SendServer_RequestRankList_Data_changeList_Conutry = ToRankRows(lists.country);
    globalRank = lists.globalRank;
    currentFlag = lists.currentFlag;
    countryRank = lists.countryRank;
}

void Account::GetFilterList() {
    // The present lists go in as starting values and come back afterwards, so a list that the
    // filter leaves alone keeps its words.
    NicknameFilterLists lists{Filter_KO, Filter_US, Filter_JA};
    const TextResourceLoader packedData = [](const std::string& path) { return engine::Assets::ReadText(path); };
    NicknameFilter::GetFilterList(packedData, lists);
    Filter_KO = std::move(lists.korean);
    Filter_US = std::move(lists.english);
    Filter_JA = std::move(lists.japanese);
}
