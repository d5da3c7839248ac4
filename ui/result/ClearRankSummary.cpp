/*
 * Works out the result screen's ranking box, tap, hint and upload condition from the account.
 * Filled picks the source of the ranks and hands over to DefaultLook or FromHeldAnswer. Nothing is
 * drawn or sent here, but filling the box can write the account's current flag.
 */
#include "ui/result/ClearRankSummary.h"

#include <optional>
#include <string>

#include "core/profile/Account.h"
#include "core/ranking/RankListData.h"
#include "services/ranking/RankingMgr.h"
#include "ui/ranking/CScrollBar_RankList.h"

namespace clear_rank_summary {
namespace {

std::string RankText(int rank) { return rank > 0 ? std::to_string(rank) : std::string("-"); }

int MyRankIn(const std::optional<RankListBlock>& block) { return block && block->MyRank ? block->MyRank->Rank : 0; }

int FlagOf(Account& account) {
    // A current flag of 0 counts as unset and takes over the ranking flag for good, hence the
    // non-const account.
    if (account.currentFlag == 0) account.currentFlag = account.RankingFlag;
    return rank_rows::ShownFlag(account.currentFlag);
}

}  // namespace

RankingChoice ChooseTap(Account& account, bool online, DateTime now) {
    const RankingChoice choice = RankingEntry::ChooseStep(account, online, now);
    // Only a tap that would do nothing is replaced; other steps pass through unchanged.
    if (choice.step == RankingStep::Nothing && account.Connected_Server == 2) {
        return {RankingStep::Warning, RankingMgr::Warning::Outdated};
    }
    return choice;
}

MyRankBox DefaultLook(const Account& account) {
    MyRankBox box;
    box.flag = account.RankingNickname.empty() ? rank_rows::kNoFlag : rank_rows::ShownFlag(account.currentFlag);
    return box;
}

MyRankBox Filled(Account& account) {
    if (account.RankBlock || account.RankBlock2 || account.RankingNickname.empty()) return DefaultLook(account);
    if (account.m_Receive_SendServer_RequestRankList_Data) return FromHeldAnswer(account);
    MyRankBox box;
    box.flag = FlagOf(account);
    box.globalRank = RankText(account.globalRank);
    box.countryRank = RankText(account.countryRank);
    return box;
}

MyRankBox FromHeldAnswer(Account& account) {
    MyRankBox box;
    box.flag = FlagOf(account);
    const RankListAnswer* held = account.m_Receive_SendServer_RequestRankList_Data.get();
    const int world = held != nullptr ? MyRankIn(held->RankDataInfo) : 0;
    const int country = held != nullptr ? MyRankIn(held->RankDataInfo_MyCountry) : 0;
    // One rank is enough to show both: world 0 and country 12 give "-" and "12".
    if (world == 0 && country == 0) {
        box.ranksShown = false;
        box.renewShown = true;
        return box;
    }
    box.globalRank = RankText(world);
    box.countryRank = RankText(country);
    return box;
}

bool ShowsHint(int stage, Account& account) {
    // The last cleared stage must also be 10, so replaying stage 10 after getting further brings
    // no hand.
    return stage == kHintStage && account.Last_ClearStageNum() == kHintStage && account.RankingNickname.empty();
}

bool ProgressDue(const Account& account, PlayMode mode, bool cleared, bool online) {
    return account.m_manual_sendreflashserver <= 1 && mode == PlayMode::Stage && cleared &&
           !account.RankingNickname.empty() && online;
}

}  // namespace clear_rank_summary
