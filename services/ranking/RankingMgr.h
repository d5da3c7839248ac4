#pragma once
// RankingMgr: every exchange with the ranking server. Each one opens a connection through Client,
// sends one request, waits for the answer in the Account mailbox with a time-out in real time, acts
// on the answer's code and closes the connection. Failures end in a warning with a fixed code and
// are never retried. Kept across scenes; its frame hook drives the client.

#include "core/Singleton.h"
#include "core/time/DateTime.h"

class Account;

class RankingMgr : public Singleton<RankingMgr> {
public:
    void OnCreate() override;
    void OnFrame() override;

    // The start-up version check: raises Account::m_Receive_First_ConnectServer until it has ended
    // (answered, refused or timed out); Account::Connected_Server then says 1 (accepted) or 2
    // (outdated), or stays 0.
    void start_CheckServerVersion();
    // A version check before a nickname (5) or a rank list (7).
    void Check_SendServer_RequestCheckServerVersion(int connecttype);
    void Check_SendServer_CreateNickname();
    // The rank list the player asked for: opened when it arrives.
    void Check_SendServer_RequestRankList();
    // The silent rank-list refresh. Its starters raise Account::isSendRankingList first and wait
    // until it is cleared, which happens on every ending (answer, time-out, no connection).
    void SendServerInfo();
    // The progress report after a cleared stage; no wait, no overlay, no warning.
    void Check_SendServer_RequestReflashRankList();
    void PlayWarningPanel(int code);

    // Whether a silent list refresh is due: the player is not blocked, has a nickname, the device is
    // online, and there is no cached list or its world list changed before `now` (device time).
    static bool IsSilentListDue(const Account& account, DateTime now, bool online);

    bool isPushRank = false;
};
