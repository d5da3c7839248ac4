#include "services/ranking/RankingMgr.h"

#include "core/profile/Account.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

// Stand-in until the exchanges are built: every exchange ends at once, unanswered.
void RankingMgr::OnCreate() { engine::KeepAcrossScenes(GetObject()); }
void RankingMgr::OnFrame() {}
void RankingMgr::start_CheckServerVersion() { Account::Instance()->m_Receive_First_ConnectServer = false; }
void RankingMgr::Check_SendServer_RequestCheckServerVersion(int) {}
void RankingMgr::Check_SendServer_CreateNickname() {}
void RankingMgr::Check_SendServer_RequestRankList() {}
void RankingMgr::SendServerInfo() { Account::Instance()->isSendRankingList = false; }
void RankingMgr::Check_SendServer_RequestReflashRankList() {}
void RankingMgr::PlayWarningPanel(int code) { logging::Info("RankingMgr > warning {0}", code); }
bool RankingMgr::IsSilentListDue(const Account&, DateTime, bool) { return false; }
