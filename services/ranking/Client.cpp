/*
 * Runs request-and-answer exchanges with the ranking server. Client_Start builds the transport
 * once and connects; GetDataConnect then polls it and passes events to HandleEvent, which feeds
 * received bytes to the processor, whose handlers fill Account's mailbox fields. Account's
 * Rank_SandIsEnd is the gate: connecting or sending sets it to true, and Destroy clears it, after
 * which GetDataConnect returns without polling. hasPeer and answerAwaited follow the events and
 * decide whether a request may go out and whether a poll may wait.
 */
#include "services/ranking/Client.h"

#include <algorithm>
#include <chrono>

#include "core/ranking/RankListData.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "platform/settings/Settings.h"
#include "services/ranking/PosixUdpSocket.h"

namespace {

// Built at first use and read in Client_Start when the transport is made, so a later change has no
// effect on a transport that exists.
std::optional<Client::TransportSetup>& ChosenSetup() {
    static std::optional<Client::TransportSetup> setup;
    return setup;
}

std::int64_t SteadyMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool IsFiveLowerCaseLetters(const std::string& text) {
    if (text.size() != 5) return false;
    for (char c : text) {
        if (c < 'a' || c > 'z') return false;
    }
    return true;
}

RankListBlock ToRows(const RankDataInfo& block) {
    const RankDataInfo2& mine = block.MyRank;
    return {block.TopRankList, RankListRow{mine.Rank, mine.Stage, mine.Star, mine.Flag, mine.NickName},
            block.NextChangeTime};
}

void CheckFlags(std::vector<RankDataInfo2>& rows) {
    for (RankDataInfo2& row : rows) row.Flag = ranking::CheckedFlag(row.Flag);
}

}  // namespace

void Client::UseTransportSetup(std::optional<TransportSetup> setup) { ChosenSetup() = std::move(setup); }

void Client::OnCreate() { engine::KeepAcrossScenes(GetObject()); }

// A second call just reconnects: settings, handlers and transport are set up once and outlive
// Destroy.
void Client::Client_Start() {
    if (transport) {
        ReConnect();
        return;
    }
    RegisterHandlers();
    const auto& setup = ChosenSetup();
    ranking::DatagramSocketFactory sockets = [] { return std::make_unique<ranking::PosixUdpSocket>(); };
    clock = SteadyMilliseconds;
    ranking::TransportTimers timers = ranking::TransportTimers::FromSettings();
    // Each part given replaces its default separately. The clock is settled before the transport
    // is made, so that the transport and NetworkWaitMs measure with the same one.
    if (setup) {
        if (setup->sockets) sockets = setup->sockets;
        if (setup->clock) clock = setup->clock;
        if (setup->timers) timers = *setup->timers;
    }
    transport = std::make_unique<ranking::RankingTransport>(std::move(sockets), timers, clock,
                                                            [] { return DateTime::UtcNow().Ticks(); });

    const settings::Settings& current = settings::Current();
    host = current.GetString("rankingServer.host");
    const int configuredPort = current.GetInt("rankingServer.port", 6000);
    if (configuredPort < 1 || configuredPort > 65535) {
        logging::Error("ranking > rankingServer.port {0} is no port; using 6000", configuredPort);
    }
    // Checked as an int first, as the cast would wrap: 70000 would become port 4464.
    port = static_cast<std::uint16_t>(configuredPort >= 1 && configuredPort <= 65535 ? configuredPort : 6000);
    key = current.GetString("rankingServer.connectionKey");
    if (!IsFiveLowerCaseLetters(key)) {
        logging::Warning("ranking > rankingServer.connectionKey is not five lower-case letters; the server may refuse it");
    }
    ConnectToServer();
}

// Setting Rank_SandIsEnd lets GetDataConnect poll; without it the Connected event would not be
// picked up.
void Client::ConnectToServer() {
    connectRefused = false;
    transport->Start();
    transport->Connect(host, port, key);
    Account::Instance()->Rank_SandIsEnd = true;
}

// hasPeer follows the handled events, GetState the transport itself; both must agree.
bool Client::CheckConnect() const {
    return hasPeer && transport && transport->GetState() == ranking::RankingTransport::State::Connected;
}

void Client::ReConnect() {
    if (CheckConnect()) return;
    if (transport) ConnectToServer();
}

void Client::GetDataConnect() {
    Account* account = Account::Instance();
    if (!account->Rank_SandIsEnd || !transport) return;
    for (ranking::TransportEvent& event : transport->Poll(NetworkWaitMs())) {
        if (!account->Rank_SandIsEnd) break;  // a handler ended the exchange
        HandleEvent(event);
    }
}

// Gives a time above 0 just for a frame's first poll, while connecting or awaiting an answer. With
// a frame of 16 ms and the last poll 5 ms ago it is 11; with the last poll 20 ms ago it is 0.
// Frame and time are stored before any return, so a poll is measured from the one before it.
std::int64_t Client::NetworkWaitMs() {
    const std::int64_t frame = engine::Time::FrameCount();
    const std::int64_t now = clock();
    const bool firstPollOfFrame = frame != lastPollFrame;
    const std::int64_t sinceLastPoll = now - lastPollMs;
    lastPollFrame = frame;
    lastPollMs = now;
    const bool waitingOnServer =
        answerAwaited || transport->GetState() == ranking::RankingTransport::State::Connecting;
    if (!firstPollOfFrame || !waitingOnServer) return 0;
    const auto frameMs = static_cast<std::int64_t>(engine::Time::RealDeltaTime() * 1000.0f);
    return std::max<std::int64_t>(0, frameMs - sinceLastPoll);
}

void Client::HandleEvent(ranking::TransportEvent& event) {
    using Kind = ranking::TransportEvent::Kind;
    switch (event.kind) {
        case Kind::Connected: {
            hasPeer = true;
            Account* account = Account::Instance();
            account->m_Receive_First_ConnectServer = true;
            account->m_Receive_ConnectServer = true;
            break;
        }
        case Kind::Disconnected:
            logging::Info("ranking > disconnected from the ranking server ({0})", static_cast<int>(event.reason));
            hasPeer = false;
            answerAwaited = false;
            break;
        case Kind::NetworkError:
            logging::Warning("ranking > network error on the ranking connection");
            // An error with no peer counts as a refused connection; with a peer it is a lost one,
            // and the flag stays as it was.
            if (!hasPeer) connectRefused = true;
            hasPeer = false;
            answerAwaited = false;
            break;
        case Kind::DataReceived:
            // Any payload ends the wait, even one the processor cannot read.
            answerAwaited = false;
            processor.ReadAllPackets(event.payload, [] { return Account::Instance()->Rank_SandIsEnd; });
            break;
    }
}

// Called once, from Client_Start. Answers that go to the mailbox are copied into objects this
// client keeps, so a pointer Account already holds shows the newer answer.
void Client::RegisterHandlers() {
    processor.Subscribe<ResponseCheckServerVersion_v62>([this](const ResponseCheckServerVersion_v62& answer) {
        ++answersDelivered;
        *versionCheck = answer;
        Account* account = Account::Instance();
        account->m_Receive_SendServer_CheckServerVersion = true;
        account->m_Receive_SendServer_CheckServerVersion_Data = versionCheck;
    });
    processor.Subscribe<ResponseInputData_v62>([this](const ResponseInputData_v62& answer) {
        ++answersDelivered;
        *createNickname = answer;
        Account* account = Account::Instance();
        account->m_Receive_SendServer_CreateNickname = true;
        account->m_Receive_SendServer_CreateNickname_Data = createNickname;
    });
    processor.Subscribe<ResponseRankListData_v62>([this](const ResponseRankListData_v62& answer) { OnRankList(answer); });
    // A progress report needs nothing further: the exchange ends here.
    processor.Subscribe<ResponseReflashRankData_v62>([this](const ResponseReflashRankData_v62&) {
        ++answersDelivered;
        // Clears Rank_SandIsEnd from inside the poll, which stops both ReadAllPackets and the
        // event loop in GetDataConnect.
        Destroy();
    });
}

// Both lists are turned into rows before the mailbox flag is set. The same RankListAnswer is
// filled again by the next answer.
void Client::OnRankList(const ResponseRankListData_v62& answer) {
    ++answersDelivered;
    *rankList = answer;
    if (!rankListRows) rankListRows = std::make_shared<RankListAnswer>();
    rankListRows->ErrorCode = static_cast<std::int32_t>(answer.ErrorCode);
    rankListRows->ServerTimeTicks = answer.ServerTimeTicks;
    rankListRows->RankDataInfo = ToRows(answer.RankDataInfo);
    rankListRows->RankDataInfo_MyCountry = ToRows(answer.RankDataInfo_MyCountry);

    Account* account = Account::Instance();
    account->m_Receive_SendServer_RequestRankList = true;
    account->m_Receive_SendServer_RequestRankList_Data = rankListRows;
    account->Change_RequestRankList_Data();
    // Row flags pick a cell of the flag sheet: one the sheet lacks shows as "no flag".
    CheckFlags(account->m_Receive_SendServer_RequestRankList_Data_changeList);
    CheckFlags(account->m_Receive_SendServer_RequestRankList_Data_changeList_Conutry);
    account->m_manual_sendreflashserver = 2;
}

// Keeps the transport object, so ReConnect can start it again; before Client_Start it does nothing
// and leaves Rank_SandIsEnd alone.
void Client::Destroy() {
    if (!transport) return;
    transport->Stop();
    hasPeer = false;  // the socket is closed: there is no one to send to
    answerAwaited = false;
    Account::Instance()->Rank_SandIsEnd = false;
}
