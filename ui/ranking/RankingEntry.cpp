/*
 * Decides what a press on the lobby's ranking button leads to, and fills the values of the my-rank
 * box. ShowRanking gathers the profile, the network state and the time; ChooseStep turns them into
 * a RankingChoice without opening or sending anything itself, and ShowRanking then carries the
 * choice out. The box is filled separately: CheckRanking, run from OnBegin, resets it first and
 * then takes the ranks from the held list answer or, without one, from the profile. The popups'
 * close callbacks hold a Ref to the entry, because they may run after the lobby is gone.
 */
#include "ui/ranking/RankingEntry.h"

#include <string>

#include "core/profile/Account.h"
#include "core/ranking/RankListData.h"
#include "core/sound/SoundManager.h"
#include "platform/device/DeviceFacilities.h"
#include "platform/log/Log.h"
#include "services/ranking/RankingMessages.h"
#include "services/ranking/RankingMgr.h"
#include "ui/framework/PanelUtility.h"
#include "ui/ranking/CScrollBar_RankList.h"
#include "ui/ranking/RankingPopups.h"
#include "ui/ranking/UIRankListPanel.h"

namespace {

using Warning = RankingMgr::Warning;

RankingChoice Warn(int code) { return {RankingStep::Warning, code}; }

// A rank of 0 or less means no rank: 0 gives "-", 12 gives "12".
std::string RankText(int rank) { return rank > 0 ? std::to_string(rank) : std::string("-"); }

// A missing block and a block without the player's own row both come out as 0, the value that
// RankText and UpdateMyRankUI treat as no rank.
int MyRankIn(const std::optional<RankListBlock>& block) {
    return block && block->MyRank ? block->MyRank->Rank : 0;
}

}  // namespace

RankingChoice RankingEntry::ChooseStep(Account& account, bool online, DateTime now) {
    if (!online) return Warn(Warning::NoConnection);
    if (account.RankBlock) return Warn(Warning::Blocked);
    if (account.RankBlock2) return Warn(Warning::Blocked2);
    const bool named = !account.RankingNickname.empty();
    // The comparison is strict: with 9 as the last cleared stage the player still gets the
    // NoNickname warning below, with 10 the popup.
    if (!named && account.Last_ClearStageNum() > kNicknameFromStage) return {RankingStep::CreateNickname};
    if (!named) return Warn(Warning::NoNickname);
    const RankListAnswer* held = account.m_Receive_SendServer_RequestRankList_Data.get();
    // Tested before the time of change, so an answer with this error does not open as a list even
    // while it has not expired.
    if (held != nullptr && held->ErrorCode == static_cast<std::int32_t>(ranking::ErrorCode::NoRegisterData)) return Warn(Warning::ListNotRegistered);
    // A held list without its world block has no time of change: it counts as expired.
    if (held != nullptr && held->RankDataInfo && now.Ticks() <= held->RankDataInfo->NextChangeTime) return {RankingStep::OpenList};
    // From here on there is no held list, or it has expired. State 1 may ask for a new one at
    // once, state 0 has to pass the version check first.
    if (account.Connected_Server == 1) return {RankingStep::RequestList};
    if (account.Connected_Server == 0) return {RankingStep::VersionCheckThenList};
    if (held == nullptr && account.Connected_Server == 2) return Warn(Warning::Outdated);
    return {RankingStep::Nothing};
}

engine::Ref<RankingEntry>& RankingEntry::Slot() {
    static engine::Ref<RankingEntry> current;
    return current;
}

RankingEntry* RankingEntry::Current() { return Slot().Get(); }

// The entry created last takes the slot, so Current() follows the newest lobby.
void RankingEntry::OnCreate() { Slot() = engine::Ref<RankingEntry>(this); }

void RankingEntry::OnBegin() { CheckRanking(); }

void RankingEntry::ShowRanking() {
    if (SoundManager::Exists()) SoundManager::Instance()->PlayEffect(SoundManager::EffectType::sound_btn_nomal);
    const RankingChoice choice = ChooseStep(*Account::Instance(), device::Current().IsInternetReachable(), DateTime::Now());
    switch (choice.step) {
        case RankingStep::Warning: RankingMgr::Instance()->PlayWarningPanel(choice.warning); break;
        case RankingStep::CreateNickname: Open_CreateNickname(); break;
        case RankingStep::OpenList: Open_RankList(); break;
        case RankingStep::RequestList: RankingMgr::Instance()->Check_SendServer_RequestRankList(); break;
        case RankingStep::VersionCheckThenList:
            RankingMgr::Instance()->Check_SendServer_RequestCheckServerVersion(static_cast<int>(Server_ConnectType::VersionCheck_RequestRankList));
            break;
        case RankingStep::Nothing: break;
    }
}

void RankingEntry::Open_CreateNickname() {
    logging::Info("RankingEntry > the nickname popup opens");
    rankcreateon = true;
    engine::Ref<RankingEntry> self(this);
    // The popup may close after this entry is gone; the Ref is then empty and the write is
    // skipped.
    ranking_popups::OpenCreateNickname([self](MessageResult) {
        if (RankingEntry* entry = self.Get()) entry->rankcreateon = false;
    });
}

void RankingEntry::Open_RankList() {
    engine::Ref<RankingEntry> self(this);
    const bool opened = ranking_popups::OpenRankList(m_RankListPanel, [self](MessageResult) {
        if (RankingEntry* entry = self.Get()) entry->rankliston = false;
    });
    // Set after the attempt, so a list that could not be made leaves the flag false.
    if (opened) rankliston = true;
}

void RankingEntry::CheckRanking() {
    // The defaults come first because a blocked or unnamed player returns early and keeps them,
    // dashes included.
    DefaultMyRankUI();
    Account* account = Account::Instance();
    if (account->RankBlock || account->RankBlock2 || account->RankingNickname.empty()) return;
    // A held answer wins over the ranks stored in the profile, which serve when there is none.
    if (account->m_Receive_SendServer_RequestRankList_Data) {
        UpdateMyRankUI();
        return;
    }
    ShowFlagOf(*account);
    myRankBox.globalRank = RankText(account->globalRank);
    myRankBox.countryRank = RankText(account->countryRank);
    myRankBox.ranksShown = true;
    myRankBox.renewShown = false;
}

void RankingEntry::DefaultMyRankUI() {
    const Account* account = Account::Instance();
    myRankBox.globalRank = "-";
    myRankBox.countryRank = "-";
    myRankBox.ranksShown = true;
    myRankBox.renewShown = false;
    // Unlike ShowFlagOf, this does not fill in an unset currentFlag.
    myRankBox.flag = account->RankingNickname.empty() ? rank_rows::kNoFlag : rank_rows::ShownFlag(account->currentFlag);
}

void RankingEntry::UpdateMyRankUI() {
    Account* account = Account::Instance();
    ShowFlagOf(*account);
    const RankListAnswer* held = account->m_Receive_SendServer_RequestRankList_Data.get();
    const int world = held != nullptr ? MyRankIn(held->RankDataInfo) : 0;
    const int country = held != nullptr ? MyRankIn(held->RankDataInfo_MyCountry) : 0;
    // One rank is enough to count as ranked: world 120 with country 0 shows "120" and "-". With
    // both at 0 the ranks are hidden and the renew markers take their place.
    const bool unranked = world == 0 && country == 0;
    myRankBox.ranksShown = !unranked;
    myRankBox.renewShown = unranked;
    if (!unranked) {
        myRankBox.globalRank = RankText(world);
        myRankBox.countryRank = RankText(country);
    }
    logging::Info("RankingEntry > my ranks: world {0}, country {1}", world, country);
}

void RankingEntry::ShowFlagOf(Account& account) {
    // A currentFlag of 0 counts as not set yet and takes over RankingFlag. This changes the
    // profile in memory; nothing is saved here.
    if (account.currentFlag == 0) account.currentFlag = account.RankingFlag;
    myRankBox.flag = rank_rows::ShownFlag(account.currentFlag);
}
