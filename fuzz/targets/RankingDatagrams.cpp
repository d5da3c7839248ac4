// What the ranking server sends: datagrams into a connected transport, and every payload that comes
// out read as answers. The input is a run of datagrams, each a uint16 length and its bytes.
#include <deque>

#include "fuzz/FuzzInput.h"
#include "services/ranking/MessageProcessor.h"
#include "services/ranking/RankingTransport.h"

namespace {

constexpr std::int64_t kConnectTime = 638000000000000000;

class FuzzSocket final : public ranking::DatagramSocket {
public:
    explicit FuzzSocket(std::deque<ranking::Bytes>& incoming) : incoming(incoming) {}
    bool Open(const ranking::ServerEndpoint&) override { return open = true; }
    bool IsOpen() const override { return open; }
    bool Send(ranking::ByteView) override { return true; }
    Received Receive(std::span<std::uint8_t> buffer) override {
        if (incoming.empty()) return {};
        ranking::Bytes datagram = std::move(incoming.front());
        incoming.pop_front();
        const std::size_t size = std::min(datagram.size(), buffer.size());
        std::copy_n(datagram.begin(), size, buffer.begin());
        return {Status::Datagram, size};
    }
    void Close() override { open = false; }

private:
    std::deque<ranking::Bytes>& incoming;
    bool open = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::deque<ranking::Bytes> incoming;
    std::int64_t nowMs = 0;
    ranking::RankingTransport transport([&incoming] { return std::make_unique<FuzzSocket>(incoming); },
                                        ranking::TransportTimers{}, [&nowMs] { return nowMs; },
                                        [] { return kConnectTime; });
    transport.Start();
    transport.Connect("127.0.0.1", 6000, "qelvo");
    ranking::WireWriter accept;
    accept.U8(6);
    accept.I64(kConnectTime);
    accept.U16(0);
    incoming.push_back(accept.Take());
    transport.Poll();

    ranking::MessageProcessor processor;
    int answers = 0;
    processor.Subscribe<ResponseCheckServerVersion_v62>([&](const ResponseCheckServerVersion_v62&) { ++answers; });
    processor.Subscribe<ResponseInputData_v62>([&](const ResponseInputData_v62&) { ++answers; });
    processor.Subscribe<ResponseRankListData_v62>([&](const ResponseRankListData_v62& answer) {
        fuzz::Require(ranking::CheckedFlag(answer.RankDataInfo.MyRank.Flag) == answer.RankDataInfo.MyRank.Flag,
                      "a flag number is checked as it is read");
        ++answers;
    });
    processor.Subscribe<ResponseReflashRankData_v62>([&](const ResponseReflashRankData_v62&) { ++answers; });

    ranking::WireReader in(ranking::ByteView(data, size));
    while (in.Remaining() >= 2) {
        const std::uint16_t length = in.U16();
        const ranking::ByteView datagram = in.Take(std::min<std::size_t>(length, in.Remaining()));
        incoming.emplace_back(datagram.begin(), datagram.end());
        // A few datagrams a frame, as a burst between two frames would come.
        if (incoming.size() >= 4) {
            nowMs += 16;
            for (const ranking::TransportEvent& event : transport.Poll()) processor.ReadAllPackets(event.payload);
        }
    }
    nowMs += 16;
    for (const ranking::TransportEvent& event : transport.Poll()) processor.ReadAllPackets(event.payload);
    transport.Stop();
    return 0;
}
