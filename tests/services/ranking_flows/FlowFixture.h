#pragma once
// The ranking exchanges against a scripted server: the real Client and transport on a scripted
// socket, the engine's frames as the only clock, screens that record what they were asked to show,
// and a profile store in memory.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/profile/Account.h"
#include "core/profile/CloudSave.h"
#include "core/ranking/RankListData.h"
#include "platform/engine/testing/TestEngine.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/settings/Settings.h"
#include "services/ranking/Client.h"
#include "services/ranking/PacketFormat.h"
#include "services/ranking/RankingMessages.h"
#include "services/ranking/RankingMgr.h"
#include "services/ranking/RankingScreens.h"
#include "tests/services/ranking/ScriptedSocket.h"

namespace ranking::testing {

// Every call, in order, as one line ("warning 18 rank18", "loading open", "list Title", ...).
class RecordingScreens final : public RankingScreens {
public:
    void OpenLoading() override { calls.push_back("loading open"), loadingOpen = true; }
    void CloseLoading() override { calls.push_back("loading close"), loadingOpen = false; }
    void ShowWarning(int code, std::string_view textKey) override {
        warnings.push_back(code);
        calls.push_back("warning " + std::to_string(code) + " " + std::string(textKey));
    }
    void CloseNicknamePopup() override { calls.push_back("popup close"); }
    void OpenRankList(std::string_view scene) override { calls.push_back("list " + std::string(scene)); }
    void UpdateMyRank(std::string_view scene) override { calls.push_back("myrank " + std::string(scene)); }

    bool Called(std::string_view call) const {
        for (const std::string& made : calls) {
            if (made == call) return true;
        }
        return false;
    }

    std::vector<std::string> calls;
    std::vector<int> warnings;
    bool loadingOpen = false;
};

// The kind of request a payload holds, by its type id.
enum class Request { VersionCheck, CreateNickname, RankList, Report, Unknown };

// A ranking server played by the test on the scripted socket: it accepts connections (unless told
// not to), reads each request once, and answers it with what the test scripted for its kind.
class ScriptedServer {
public:
    using Answer = std::function<std::optional<Bytes>()>;

    explicit ScriptedServer(Network& network) : network(network) {}

    bool accept = true;
    std::map<Request, Answer> answers;  // no entry (or none given back): the server stays silent

    // Reads what the game sent since the last step and queues the answers.
    void Step() {
        for (const Bytes& datagram : network.TakeSent()) Read(datagram);
    }

    int Connections() const { return static_cast<int>(connectTimes.size()); }
    int Disconnects() const { return disconnects; }
    const std::vector<Request>& Requests() const { return requests; }
    int Count(Request kind) const { return static_cast<int>(std::count(requests.begin(), requests.end(), kind)); }
    std::optional<RequestRankListData_v62> lastListRequest;

private:
    void Read(const Bytes& datagram) {
        const auto head = ReadHead(datagram);
        if (!head) return;
        switch (head->kind) {
            case PacketKind::ConnectRequest: {
                if (!accept) return;
                WireReader in(ByteView(datagram).subspan(5));
                const std::int64_t connectTime = in.I64();
                if (connectTimes.insert(connectTime).second) serverSequence = 0;
                number = head->connectionNumber;
                WireWriter out;
                out.U8(HeadByte(PacketKind::ConnectAccept, 0));
                out.I64(connectTime);
                out.U8(number);
                out.U8(0);
                network.toGame.push_back(out.Take());
                break;
            }
            case PacketKind::Channeled: {
                const auto packet = ReadChanneled(datagram);
                if (!packet || packet->fragment) return;
                const auto key = std::make_pair(*connectTimes.rbegin(), packet->sequence);
                if (!seen.insert(key).second) return;  // a resend
                Handle(Bytes(packet->payload.begin(), packet->payload.end()));
                break;
            }
            case PacketKind::Disconnect: ++disconnects; break;
            default: break;
        }
    }

    void Handle(const Bytes& payload) {
        WireReader in(payload);
        const std::uint64_t id = in.U64();
        Request kind = Request::Unknown;
        if (id == RequestCheckServerVersionData_v62::TypeId) kind = Request::VersionCheck;
        if (id == RequestRankData_v62::TypeId) kind = Request::CreateNickname;
        if (id == RequestReflashRankData_v62::TypeId) kind = Request::Report;
        if (id == RequestRankListData_v62::TypeId) {
            kind = Request::RankList;
            RequestRankListData_v62 request;
            if (DecodeFields(in, request)) lastListRequest = request;
        }
        requests.push_back(kind);
        const auto answer = answers.find(kind);
        if (answer == answers.end() || !answer->second) return;
        if (const std::optional<Bytes> reply = answer->second()) {
            network.toGame.push_back(ChanneledPacketBytes(number, serverSequence, *reply));
            serverSequence = NextSequence(serverSequence);
        }
    }

    Network& network;
    std::set<std::int64_t> connectTimes;
    std::set<std::pair<std::int64_t, std::uint16_t>> seen;
    std::vector<Request> requests;
    std::uint8_t number = 0;
    std::uint16_t serverSequence = 0;
    int disconnects = 0;
};

// Answers the way the server writes them.
inline std::optional<Bytes> VersionAnswer(ErrorCode code, bool disableAds = false) {
    ResponseCheckServerVersion_v62 answer;
    answer.ErrorCode = code;
    answer.DisableAds = disableAds;
    return EncodeMessage(answer);
}
inline std::optional<Bytes> NicknameAnswer(ErrorCode code, std::int64_t serverTicks = 0) {
    ResponseInputData_v62 answer;
    answer.ErrorCode = code;
    answer.ServerTimeTicks = serverTicks;
    return EncodeMessage(answer);
}
inline std::optional<Bytes> ListAnswer(ErrorCode code, std::int64_t serverTicks = 0, std::int64_t nextChange = 0) {
    ResponseRankListData_v62 answer;
    answer.ErrorCode = code;
    answer.ServerTimeTicks = serverTicks;
    answer.RankDataInfo.TopRankList = {"{\"Rank\":1,\"Stage\":90,\"Star\":200,\"Flag\":12,\"NickName\":\"top\"}"};
    answer.RankDataInfo.MyRank = {7, 40, 50, 12, "me"};
    answer.RankDataInfo.NextChangeTime = nextChange;
    answer.RankDataInfo_MyCountry.MyRank = {3, 40, 50, 12, "me"};
    return EncodeMessage(answer);
}

class FlowFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = engine::Engine::kHeadlessFrameSeconds;

    FlowFixture() {
        config.Set("rankingServer.host", "127.0.0.1");
        config.Set("rankingServer.port", 6000);
        config.Set("rankingServer.connectionKey", "qelvo");
        config.Set("rankingServer.version", "1.0.0");
        config.Set("rankingServer.os", "Android");
        settings::SetCurrent(&config);
        prefs::SetCurrent(&store);
        CloudSave::Install(&cloud);
        RankingScreens::Install(&screens);
        // The transport runs on the engine's real time, as the waits do.
        Client::UseTransportSetup(Client::TransportSetup{
            SocketsOn(network), [] { return static_cast<std::int64_t>(engine::Time::RealTime() * 1000.0); }, {}});
        account()->profileSource = ProfileSource::Record;
        manager();
    }
    ~FlowFixture() override {
        Client::UseTransportSetup(std::nullopt);
        RankingScreens::Install(nullptr);
        CloudSave::Install(nullptr);
        prefs::SetCurrent(nullptr);
        settings::SetCurrent(nullptr);
    }

    // One frame: the server reads and answers what the game sent, then the game runs a frame.
    void Frame(float seconds = kFrame) {
        server.Step();
        world.Step(seconds);
    }
    void RunFor(float seconds) {
        for (float ran = 0.0f; ran < seconds; ran += kFrame) Frame();
    }
    // Frames until `done` holds; false when it did not within `seconds`.
    template <typename Done>
    bool RunUntil(Done done, float seconds) {
        for (float ran = 0.0f; ran < seconds; ran += kFrame) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    void ShowScene(const std::string& name) {
        world.LoadScene(name, [] {});
    }

    RankingMgr* manager() { return RankingMgr::Instance(); }
    Account* account() { return Account::Instance(); }
    Client* client() { return Client::Instance(); }
    int RecordSaves() const { return store.WriteCount(); }

    settings::Settings config;
    prefs::MemoryPreferenceStore store;
    RecordingCloudSave cloud;
    RecordingScreens screens;
    Network network;
    ScriptedServer server{network};
    engine::testing::TestEngine world;  // last: the client's sockets go before the network they use
};

}  // namespace ranking::testing
