#pragma once
// RankingMgr: every exchange with the ranking server. Each one opens a connection through Client,
// sends one request, waits for the answer in the Account mailbox with a time-out in real time, acts
// on the answer's code and closes the connection. Failures end in a warning with a fixed code and
// are never retried. Kept across scenes; its frame hook drives the client.

#include <string>

#include "core/Singleton.h"
#include "core/time/DateTime.h"
#include "platform/engine/Routine.h"
#include "services/ranking/Server_ConnectType.h"

class Account;
class ResponseCheckServerVersion_v62;
class ResponseInputData_v62;
struct RankListAnswer;

class RankingMgr : public Singleton<RankingMgr> {
public:
    // How long an exchange waits, in real seconds: for its connection, by request kind, and for
    // its answer. After every wait the exchange pauses kPauseAfterWait before it acts.
    static float ConnectLimit(Server_ConnectType kind);
    static constexpr float kVersionAnswerLimit = 2.0f;
    static constexpr float kNicknameAnswerLimit = 10.0f;
    static constexpr float kRankListAnswerLimit = 10.0f;
    static constexpr float kPauseAfterWait = 0.05f;

    // The warning toast's codes (PlayWarningPanel); each has the text "rank" + code.
    struct Warning {
        static constexpr int NoNickname = 1;     // also: the server does not know the player
        static constexpr int BadNickname = 8;    // characters or length
        static constexpr int Blocked = 12;
        static constexpr int NicknameTaken = 13;
        static constexpr int Blocked2 = 14;      // blocked, the second kind
        static constexpr int Outdated = 15;      // this version is too old
        static constexpr int FilteredWord = 17;
        static constexpr int NoConnection = 18;  // no network, no connection or no answer in time
        static constexpr int ListNotRegistered = 19;
        static constexpr int AdNoAnswer = 20;    // a video asked for did not answer in time
    };
    // "rank" + code for the codes above; empty for any other.
    static std::string WarningTextKey(int code);

    void OnCreate() override;
    void OnFrame() override;

    // The start-up version check: raises Account::m_Receive_First_ConnectServer until it has ended
    // (answered, refused or timed out); Account::Connected_Server then says 1 (accepted) or 2
    // (outdated), or stays 0.
    void start_CheckServerVersion();
    // A version check before a nickname (5), a progress report (6) or a rank list (7).
    void Check_SendServer_RequestCheckServerVersion(int connecttype);
    // Creates the nickname in Account::m_SendServer_TempNickname.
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

private:
    // Sends the request of `kind` on the open connection, or connects and waits for it first.
    void ConnectOrSend(Server_ConnectType kind);
    void SendOnConnection(Server_ConnectType kind);
    engine::Routine ConnectWait(int serial);
    // `newest`: no request made since waits for a connection of its own.
    void OnConnectFailed(Server_ConnectType kind, bool newest);
    void EndReplacedRequest(Server_ConnectType replaced);

    engine::Routine VersionCheck(Server_ConnectType kind);
    void OnVersionAnswer(Server_ConnectType kind, const ResponseCheckServerVersion_v62& answer);
    engine::Routine CreateNickname();
    void OnNicknameAnswer(const ResponseInputData_v62& answer);
    engine::Routine RankList();
    void OnRankListAnswer(const RankListAnswer& answer);
    void SendProgressReport();
    void ForgetNickname();

    // Counts real time into `timer` until `answered` is set or the timer passes `limit`, then pauses
    // kPauseAfterWait. Every caller closes the loading overlay after it, answered or not.
    engine::Routine WaitFor(bool Account::*answered, float Account::*timer, float limit);

    engine::RoutineHandle connectWait;
    bool connectWaitCounting = false;   // the connect wait still counts (not yet in its pause)
    int connectWaitSerial = 0;          // of the newest connect wait
    bool startupCheckReplaced = false;  // a newer request took the waiting start-up check's place
};
