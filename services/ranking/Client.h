#pragma once
// Client: the game's one connection to the ranking server. Each exchange opens a connection, sends
// one request and turns the answers into the ranking mailbox of Account, which the ranking routines
// poll. It never retries by itself: the main loop drives it through GetDataConnect, and the
// transport does all its work inside that call.
//
// The ranking waits count frames as real time (engine::Time::RealDeltaTime), while the server lives
// in the world's time. A headless run makes its frames far faster than the time they stand for, so
// while the game waits on the server, the frame's first poll lets the rest of the frame's time pass
// on the socket (it returns early when a datagram comes). A frame that already took its time waits
// for nothing.

#include <memory>
#include <optional>
#include <string>

#include "core/Singleton.h"
#include "core/profile/Account.h"
#include "services/ranking/MessageProcessor.h"
#include "services/ranking/RankingTransport.h"

struct RankListAnswer;

class Client : public Singleton<Client> {
public:
    // How the transport is made: the desktop's UDP socket and clocks, unless a test says otherwise.
    struct TransportSetup {
        ranking::DatagramSocketFactory sockets;
        ranking::RankingTransport::MonotonicClock clock;
        std::optional<ranking::TransportTimers> timers;  // none: from the settings
    };
    static void UseTransportSetup(std::optional<TransportSetup> setup);

    void OnCreate() override;

    // First use: the answer handlers, the transport, and a connection to the server.
    void Client_Start();
    bool CheckFirstConnect() const { return transport != nullptr; }
    bool CheckConnect() const;
    // Connects again unless connected.
    void ReConnect();
    // Sends `message` to the connected server. Whether there was a server to send to.
    template <typename Message>
    bool SendReliableOrdered(const Message& message) {
        if (!IsPeer()) return false;
        answerAwaited = transport->Send(ranking::EncodeMessage(message));
        Account::Instance()->Rank_SandIsEnd = true;
        return true;
    }
    // Runs the transport once and hands on what it received, while an exchange runs.
    void GetDataConnect();
    // Ends the exchange: one disconnect to the server, the socket closed, nothing delivered after.
    void Destroy();
    bool IsPeer() const { return hasPeer; }
    // The connection being made was refused (no server listens there): waiting longer for it is
    // pointless. Cleared by the next connect.
    bool ConnectRefused() const { return connectRefused; }

    // The newest answer of each kind; the mailbox fields of Account point at these same objects.
    const std::shared_ptr<ResponseRankListData_v62>& RankListAnswerMessage() const { return rankList; }
    const ranking::RankingTransport* Transport() const { return transport.get(); }
    // Answers handed to the mailbox so far this run (each arriving once counts once).
    int AnswersDelivered() const { return answersDelivered; }

private:
    void RegisterHandlers();
    void ConnectToServer();
    void HandleEvent(ranking::TransportEvent& event);
    // How long this poll may wait on the socket for the server (see the top of this file).
    std::int64_t NetworkWaitMs();
    void OnRankList(const ResponseRankListData_v62& answer);

    ranking::MessageProcessor processor;
    std::unique_ptr<ranking::RankingTransport> transport;
    ranking::RankingTransport::MonotonicClock clock;  // the transport's, for the network waits
    bool hasPeer = false;
    bool answerAwaited = false;  // a request went out and nothing has come back since
    std::int64_t lastPollFrame = -1;
    std::int64_t lastPollMs = 0;
    bool connectRefused = false;
    int answersDelivered = 0;
    std::string host;
    std::uint16_t port = 6000;
    std::string key;

    std::shared_ptr<ResponseCheckServerVersion_v62> versionCheck = std::make_shared<ResponseCheckServerVersion_v62>();
    std::shared_ptr<ResponseInputData_v62> createNickname = std::make_shared<ResponseInputData_v62>();
    std::shared_ptr<ResponseRankListData_v62> rankList = std::make_shared<ResponseRankListData_v62>();
    std::shared_ptr<RankListAnswer> rankListRows;  // the rank list as the profile converts it
};
