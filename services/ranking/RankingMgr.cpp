/*
 * Runs the requests to the ranking server as routines that wait frame by frame. An entry method
 * hands a request kind to ConnectOrSend, which sends at once on an open connection or parks the
 * kind in Account while ConnectWait counts. SendOnConnection then starts the routine for the kind;
 * it lowers its answer flag in Account, sends, and waits for Client to raise the flag. The answer
 * handlers turn the code into profile changes, screens and sometimes a follow-up request. Flags,
 * timers and answers are shared through Account, so a flag has to be lowered before its request
 * goes out.
 */
#include "services/ranking/RankingMgr.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "core/profile/Account.h"
#include "core/profile/SaveDataUtility.h"
#include "core/ranking/RankListData.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "services/ranking/Client.h"
#include "services/ranking/RankingMessages.h"
#include "services/ranking/RankingScreens.h"
#include "services/ranking/RequestFields.h"

namespace {

using Kind = Server_ConnectType;
using ranking::ErrorCode;

Account& Profile() { return *Account::Instance(); }
// Looked up on each use, so screens the ui installs later are picked up without a restart of any
// exchange.
RankingScreens& Screens() { return RankingScreens::Current(); }

int Code(ErrorCode code) { return static_cast<int>(code); }

// A server time that is no valid date leaves the field as it was.
void SetNicknameTime(std::int64_t serverTicks, std::string_view answer) {
    // Negative ticks alone are refused; 0 is still stored as a time.
    if (serverTicks < 0) {
        logging::Warning("ranking > the {0} answer carries no valid server time; the nickname time stays", answer);
        return;
    }
    Profile().RankingNicknameTime = DateTime(serverTicks);
}

}  // namespace

// The wait ends on the first frame whose timer has passed the limit: with frames of 0.06 s,
// SendReflashData gives up after the fourth, at 0.24 s.
float RankingMgr::ConnectLimit(Server_ConnectType kind) {
    switch (kind) {
        case Kind::SendReflashData: return 0.2f;
        case Kind::RequestRankList2:
        case Kind::First_VersionCheck: return 5.0f;
        default: return 10.0f;
    }
}

// A new Warning constant has text only once it is listed here too: 18 gives "rank18", while 9
// gives an empty string.
std::string RankingMgr::WarningTextKey(int code) {
    constexpr std::array kCodesWithText = {Warning::NoNickname,   Warning::BadNickname,  Warning::Blocked,
                                           Warning::NicknameTaken, Warning::Blocked2,     Warning::Outdated,
                                           Warning::FilteredWord,  Warning::NoConnection, Warning::ListNotRegistered,
                                           Warning::AdNoAnswer};
    const bool hasText = std::find(kCodesWithText.begin(), kCodesWithText.end(), code) != kCodesWithText.end();
    return hasText ? "rank" + std::to_string(code) : std::string();
}

// OnFrame feeds the mailbox, so the object must outlive a scene change for a running exchange to
// get its answer.
void RankingMgr::OnCreate() { engine::KeepAcrossScenes(GetObject()); }

void RankingMgr::OnFrame() {
    // Answers reach the mailbox here, before the waiting routines look at it in this frame.
    Client::Instance()->GetDataConnect();
}

void RankingMgr::PlayWarningPanel(int code) { Screens().ShowWarning(code, WarningTextKey(code)); }

// ---- Entries ----

void RankingMgr::start_CheckServerVersion() {
    // Lowered again at the end of VersionCheck, in OnConnectFailed, or in ConnectWait when another
    // request took the check's place.
    Profile().m_Receive_First_ConnectServer = true;
    ConnectOrSend(Kind::First_VersionCheck);
}

void RankingMgr::Check_SendServer_RequestCheckServerVersion(int connecttype) {
    const auto kind = static_cast<Kind>(connecttype);
    if (kind != Kind::VersionCheck_CreateNickname && kind != Kind::VersionCheck_SendReflashData &&
        kind != Kind::VersionCheck_RequestRankList) {
        logging::Error("RankingMgr > no version check goes before request kind {0}", connecttype);
        return;
    }
    // This overlay covers the connect wait. ConnectWait closes it, and VersionCheck opens it again
    // for its own wait.
    if (kind != Kind::VersionCheck_SendReflashData) Screens().OpenLoading();
    ConnectOrSend(kind);
}

void RankingMgr::Check_SendServer_CreateNickname() {
    Screens().OpenLoading();
    ConnectOrSend(Kind::CreateNickname);
}

void RankingMgr::Check_SendServer_RequestRankList() {
    // Both rank-list kinds run the same RankList routine; this flag is what makes OnRankListAnswer
    // open the list.
    isPushRank = true;
    Screens().OpenLoading();
    ConnectOrSend(Kind::RequestRankList);
}

void RankingMgr::SendServerInfo() { ConnectOrSend(Kind::RequestRankList2); }

void RankingMgr::Check_SendServer_RequestReflashRankList() { ConnectOrSend(Kind::SendReflashData); }

// ---- Connecting ----

void RankingMgr::ConnectOrSend(Server_ConnectType kind) {
    Client* client = Client::Instance();
    if (client->CheckFirstConnect() && client->CheckConnect()) {
        SendOnConnection(kind);
        return;
    }
    if (client->CheckFirstConnect()) {
        client->ReConnect();
    } else {
        client->Client_Start();
    }
    Account& account = Profile();
    // Without this, a flag left up by an earlier connection would end the new wait at once.
    account.m_Receive_ConnectServer = false;
    const Kind replaced = account.m_Server_ConnectType;
    account.m_Server_ConnectType = kind;
    account.m_SendServer_ConnectServertime = 0.0f;
    // IsRunning alone is not enough: in its closing pause the wait still runs but has already read
    // its kind, so a request parked then would be lost. Such a request gets a wait of its own with
    // a higher serial.
    if (connectWaitCounting && connectWait.IsRunning()) {
        // One request waits for the connection: the newest. The one it replaces is over, and
        // whoever waits for that one must go on.
        if (replaced != kind) EndReplacedRequest(replaced);
        return;
    }
    connectWait = StartRoutine(ConnectWait(++connectWaitSerial));
}

engine::Routine RankingMgr::ConnectWait(int serial) {
    // The limit follows the request that waits now; a newer request restarts the timer.
    Account& account = Profile();
    connectWaitCounting = true;
    // Ends on a connection, a refusal or a passed limit. If a rank list (10 s) replaces the
    // start-up check (5 s) after 4 s, the timer returns to 0 and the whole wait can last about 14
    // s.
    while (!account.m_Receive_ConnectServer && !Client::Instance()->ConnectRefused() &&
           account.m_SendServer_ConnectServertime <= ConnectLimit(account.m_Server_ConnectType)) {
        co_await engine::Wait::NextFrame();
        account.m_SendServer_ConnectServertime += engine::Time::RealDeltaTime();
    }
    connectWaitCounting = false;
    // Kind and result are copied before the pause, because a request made during it overwrites
    // both fields in Account.
    const Kind kind = account.m_Server_ConnectType;
    const bool connected = account.m_Receive_ConnectServer;
    // The exchange clears the note in any case. If the check was replaced and then asked for
    // again, the kind is First_VersionCheck once more and the flag stays up for that check to
    // lower.
    if (std::exchange(startupCheckReplaced, false) && kind != Kind::First_VersionCheck) {
        account.m_Receive_First_ConnectServer = false;
    }
    co_await engine::Wait::RealSeconds(kPauseAfterWait);

    Screens().CloseLoading();
    if (!connected) {
        // A request made during the pause waits for a connection of its own: that one is not ours.
        OnConnectFailed(kind, serial == connectWaitSerial);
        co_return;
    }
    SendOnConnection(kind);
}

// Releases those who wait on a replaced request. If a nickname request takes a silent refresh's
// place, RankList does not run for the refresh, so its flag has to fall here.
void RankingMgr::EndReplacedRequest(Server_ConnectType replaced) {
    Account& account = Profile();
    if (replaced == Kind::RequestRankList2) account.isSendRankingList = false;
    // The start-up check's flag is raised again by the connection itself: it is lowered once the
    // connect wait ends.
    if (replaced == Kind::First_VersionCheck) startupCheckReplaced = true;
}

void RankingMgr::OnConnectFailed(Server_ConnectType kind, bool newest) {
    Account& account = Profile();
    logging::Info("RankingMgr > no connection to the ranking server (request kind {0})", static_cast<int>(kind));
    if (kind == Kind::First_VersionCheck) {
        account.m_Receive_First_ConnectServer = false;
    } else if (kind != Kind::SendReflashData) {
        // While this flag is up the failure stays quiet: lowering it lets the waiting starters go
        // on, and no warning appears.
        if (account.isSendRankingList) {
            account.isSendRankingList = false;
        } else {
            PlayWarningPanel(Warning::NoConnection);
        }
        // With a newer request waiting, the flag may already belong to that one and must survive.
        if (newest) isPushRank = false;
    }
    // Destroying the client while a newer request waits would tear down the connection that
    // request needs.
    if (newest) Client::Instance()->Destroy();
}

// Expects an open connection. The routines are started, not awaited, so the caller goes on while
// the exchange runs; the progress report is a plain call that sends and returns.
void RankingMgr::SendOnConnection(Server_ConnectType kind) {
    switch (kind) {
        case Kind::CreateNickname: StartRoutine(CreateNickname()); break;
        case Kind::RequestRankList:
        case Kind::RequestRankList2: StartRoutine(RankList()); break;
        case Kind::SendReflashData: SendProgressReport(); break;
        case Kind::VersionCheck_CreateNickname:
        case Kind::VersionCheck_SendReflashData:
        case Kind::VersionCheck_RequestRankList:
        case Kind::First_VersionCheck: StartRoutine(VersionCheck(kind)); break;
        case Kind::None: break;
    }
}

// The member pointers let one loop serve the different exchanges. It resets the timer but not the
// flag, which the caller must lower before sending, and it returns no result: callers read the
// flag again afterwards.
engine::Routine RankingMgr::WaitFor(bool Account::*answered, float Account::*timer, float limit) {
    Account& account = Profile();
    account.*timer = 0.0f;
    while (!(account.*answered) && account.*timer <= limit) {
        co_await engine::Wait::NextFrame();
        account.*timer += engine::Time::RealDeltaTime();
    }
    // An answer that arrives during this pause still counts, since callers test the flag after it.
    co_await engine::Wait::RealSeconds(kPauseAfterWait);
}

// ---- Version check ----

engine::Routine RankingMgr::VersionCheck(Server_ConnectType kind) {
    Account& account = Profile();
    Client* client = Client::Instance();
    if (kind == Kind::VersionCheck_CreateNickname || kind == Kind::VersionCheck_RequestRankList) {
        Screens().OpenLoading();
    }
    // A flag still up from the last check would end the wait at once and pass off the old answer
    // as the new one.
    account.m_Receive_SendServer_CheckServerVersion = false;
    client->SendReliableOrdered(ranking::MakeVersionCheck(ranking::BuildFacts::FromSettings()));
    co_await WaitFor(&Account::m_Receive_SendServer_CheckServerVersion, &Account::m_SendServer_CheckServerVersiontime,
                     kVersionAnswerLimit);
    Screens().CloseLoading();

    if (!account.m_Receive_SendServer_CheckServerVersion || !account.m_Receive_SendServer_CheckServerVersion_Data) {
        logging::Info("RankingMgr > the ranking server did not answer the version check in time");
        PlayWarningPanel(Warning::NoConnection);
        client->Destroy();
    } else {
        OnVersionAnswer(kind, *account.m_Receive_SendServer_CheckServerVersion_Data);
    }
    // Lowered last, so whoever waits for it finds Connected_Server already set by the answer.
    account.m_Receive_First_ConnectServer = false;
}

void RankingMgr::OnVersionAnswer(Server_ConnectType kind, const ResponseCheckServerVersion_v62& answer) {
    Account& account = Profile();
    Client* client = Client::Instance();
    // Taken before the code is looked at, so a refusal such as LowVersion updates it too.
    account.DisableAds = answer.DisableAds;
    switch (answer.ErrorCode) {
        case ErrorCode::Success:
            account.Connected_Server = 1;
            if (kind == Kind::VersionCheck_CreateNickname) {
                SendOnConnection(Kind::CreateNickname);
            } else if (kind == Kind::VersionCheck_RequestRankList) {
                // The player (or a new nickname) asked for the list: it opens when it arrives.
                isPushRank = true;
                SendOnConnection(Kind::RequestRankList);
            } else if (kind == Kind::VersionCheck_SendReflashData) {
                SendOnConnection(Kind::SendReflashData);
            } else {
                // What remains is the start-up check, which has no follow-up request. The other
                // kinds keep the connection for the request they send next.
                client->Destroy();
            }
            break;
        case ErrorCode::LowVersion:
            account.Connected_Server = 2;
            if (kind == Kind::VersionCheck_CreateNickname || kind == Kind::VersionCheck_RequestRankList) {
                PlayWarningPanel(Warning::Outdated);
            }
            client->Destroy();
            break;
        default:
            // The connection stays open; the next request goes out on it.
            logging::Info("RankingMgr > the version check was answered with code {0}", Code(answer.ErrorCode));
            break;
    }
}

// ---- Nickname ----

engine::Routine RankingMgr::CreateNickname() {
    Account& account = Profile();
    Client* client = Client::Instance();
    Screens().OpenLoading();
    account.m_Receive_SendServer_CreateNickname = false;
    client->SendReliableOrdered(ranking::MakeCreateNickname(account, ranking::BuildFacts::FromSettings()));
    co_await WaitFor(&Account::m_Receive_SendServer_CreateNickname, &Account::m_SendServer_CreateNicknametime,
                     kNicknameAnswerLimit);
    Screens().CloseLoading();
    // Closed before the answer is handled, because a success may start the next request, and a
    // later Destroy would cut the connection that one has just begun. The answer itself is read
    // from Account.
    client->Destroy();

    if (!account.m_Receive_SendServer_CreateNickname || !account.m_Receive_SendServer_CreateNickname_Data) {
        logging::Info("RankingMgr > the ranking server did not answer the new nickname in time");
        PlayWarningPanel(Warning::NoConnection);
        co_return;
    }
    OnNicknameAnswer(*account.m_Receive_SendServer_CreateNickname_Data);
}

void RankingMgr::OnNicknameAnswer(const ResponseInputData_v62& answer) {
    Account& account = Profile();
    switch (answer.ErrorCode) {
        case ErrorCode::Success:
            // The typed name becomes the player's name only here, once the server has accepted it.
            account.RankingNickname = account.m_SendServer_TempNickname;
            SetNicknameTime(answer.ServerTimeTicks, "new nickname");
            Screens().CloseNicknamePopup();
            account.SaveGoogleData();
            // With 0 no version verdict is held yet, so a version check goes first and its success
            // fetches the list. With 1 the list is fetched directly. With 2, an outdated version,
            // no list is requested.
            if (account.Connected_Server == 0) {
                Check_SendServer_RequestCheckServerVersion(static_cast<int>(Kind::VersionCheck_RequestRankList));
            } else if (account.Connected_Server == 1) {
                account.isCreateNickName = true;  // the new list opens when it arrives
                SendServerInfo();
            }
            break;
        // The popup stays open for this code, unlike for the two blocked ones.
        case ErrorCode::SameNickname: PlayWarningPanel(Warning::NicknameTaken); break;
        case ErrorCode::BlockData:
            PlayWarningPanel(Warning::Blocked);
            Screens().CloseNicknamePopup();
            // While either block flag is set, IsSilentListDue answers false.
            account.RankBlock = true;
            SaveDataUtility::Save();
            break;
        case ErrorCode::NoRegisterData: PlayWarningPanel(Warning::NoNickname); break;
        case ErrorCode::LowVersion: PlayWarningPanel(Warning::Outdated); break;
        case ErrorCode::BlockData2:
            PlayWarningPanel(Warning::Blocked2);
            Screens().CloseNicknamePopup();
            account.RankBlock2 = true;
            break;
        default:
            logging::Info("RankingMgr > the new nickname was answered with code {0}", Code(answer.ErrorCode));
            break;
    }
}

// ---- Rank list ----

engine::Routine RankingMgr::RankList() {
    Account& account = Profile();
    Client* client = Client::Instance();
    if (!account.isSendRankingList) Screens().OpenLoading();
    account.m_Receive_SendServer_RequestRankList = false;
    client->SendReliableOrdered(ranking::MakeRankListRequest(account, ranking::BuildFacts::FromSettings()));
    co_await WaitFor(&Account::m_Receive_SendServer_RequestRankList, &Account::m_SendServer_CreateNicknametime,
                     kRankListAnswerLimit);
    Screens().CloseLoading();
    // Lowered after a time-out as well as an answer, so the starters of a silent refresh do not
    // wait on.
    account.isSendRankingList = false;

    if (!account.m_Receive_SendServer_RequestRankList || !account.m_Receive_SendServer_RequestRankList_Data) {
        logging::Info("RankingMgr > the ranking server did not answer the rank-list request in time");
        PlayWarningPanel(Warning::NoConnection);
    } else {
        OnRankListAnswer(*account.m_Receive_SendServer_RequestRankList_Data);
    }
    // Closing last works here because OnRankListAnswer starts no request of its own.
    client->Destroy();
}

// An empty nickname also stops the silent refreshes, as IsSilentListDue requires one.
void RankingMgr::ForgetNickname() {
    Account& account = Profile();
    account.RankingNickname.clear();
    account.RankBlock = false;
    account.RankBlock2 = false;
    account.RankingNicknameTime = DateTime::Calendar(1900, 1, 1);
    SaveDataUtility::Save();
}

void RankingMgr::OnRankListAnswer(const RankListAnswer& answer) {
    Account& account = Profile();
    // The cases that return leave the screen's list alone; the codes that break go on to the
    // display part below.
    switch (static_cast<ErrorCode>(answer.ErrorCode)) {
        case ErrorCode::NoRegisterData:
        case ErrorCode::DifferentData:
            logging::Info("RankingMgr > the server no longer knows the nickname (code {0}); it is forgotten",
                          answer.ErrorCode);
            ForgetNickname();
            return;
        case ErrorCode::BlockData:
            account.RankBlock = true;
            SaveDataUtility::Save();
            PlayWarningPanel(Warning::Blocked);
            return;
        case ErrorCode::LowVersion: PlayWarningPanel(Warning::Outdated); return;
        case ErrorCode::BlockData2:
            account.RankBlock2 = true;
            SaveDataUtility::Save();
            PlayWarningPanel(Warning::Blocked2);
            return;
        case ErrorCode::DifferentData2:
            SetNicknameTime(answer.ServerTimeTicks, "rank-list");
            account.SaveGoogleData();
            return;
        default: break;
    }
    // Any other code shows the list (an unexpected one is logged).
    if (answer.ErrorCode != 0) logging::Info("RankingMgr > the rank list was answered with code {0}", answer.ErrorCode);
    const std::string& scene = engine::Engine::Current().ActiveSceneName();
    // Leaving here keeps isCreateNickName and isPushRank as they are, so an opening still owed is
    // not used up in another scene.
    if (scene != "Game" && scene != "Title") return;
    if (account.isCreateNickName) {
        account.isCreateNickName = false;
        Screens().OpenRankList(scene);
    } else if (isPushRank) {
        isPushRank = false;
        Screens().OpenRankList(scene);
    }
    // Runs for a silent refresh too, where neither flag opens the list.
    Screens().UpdateMyRank(scene);
}

// ---- Progress report ----

void RankingMgr::SendProgressReport() {
    Account& account = Profile();
    // No answer is awaited and the connection is not closed here, so a following request can find
    // it open and go out at once.
    Client::Instance()->SendReliableOrdered(ranking::MakeProgressReport(account, ranking::BuildFacts::FromSettings()));
    // A cached list that says the server does not know the player is not to be shown again.
    const auto& held = account.m_Receive_SendServer_RequestRankList_Data;
    if (held && static_cast<ErrorCode>(held->ErrorCode) == ErrorCode::NoRegisterData) {
        // With the cached list gone, IsSilentListDue is true again for an unblocked player who has
        // a nickname and is online.
        account.m_Receive_SendServer_RequestRankList_Data = nullptr;
    }
}

// ---- When a list is due ----

bool RankingMgr::IsSilentListDue(const Account& account, DateTime now, bool online) {
    if (account.RankBlock || account.RankBlock2 || account.RankingNickname.empty() || !online) return false;
    const auto& held = account.m_Receive_SendServer_RequestRankList_Data;
    // An answer without RankDataInfo counts as no list; the test also guards the access below.
    if (!held || !held->RankDataInfo) return true;
    // The comparison is strict: with NextChangeTime at 1000 ticks, a refresh is not due at 1000
    // but is at 1001.
    return now.Ticks() > held->RankDataInfo->NextChangeTime;
}
