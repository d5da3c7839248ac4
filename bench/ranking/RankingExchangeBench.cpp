// 1,000 ranking exchanges (version check, new nickname, rank lists, progress report, in turn)
// against the test server over loopback, with 30% of the datagrams lost in each direction and
// some duplicated and reordered. Reports the time and the datagrams one exchange takes; fails when
// an answer is lost or delivered twice.

#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/engine/testing/TestEngine.h"
#include "platform/settings/Settings.h"
#include "services/ranking/RequestFields.h"
#include "tests/services/ranking/LoopbackDriver.h"

namespace {

using ranking::testing::LoopbackDriver;

void RankingExchangesUnderLoss(benchmark::State& state) {
    constexpr int kExchanges = 1000;
    constexpr std::int64_t kLimitMs = 10000;
    ranking::testing::TestServerProcess server(QELVO_PYTHON3, QELVO_RANKING_SERVER);
    for (auto _ : state) {
        engine::testing::TestEngine world;
        settings::Settings config;
        config.Set("rankingServer.host", "127.0.0.1");
        config.Set("rankingServer.port", server.Port());
        config.Set("rankingServer.connectionKey", "qelvo");
        settings::SetCurrent(&config);
        LoopbackDriver driver(server);
        driver.Reset();
        // The server's log grows with every datagram and each query reads all of it, so each
        // exchange starts on a fresh log (the players stay), with a seed of its own.
        const auto impair = [&server](int exchange) {
            server.Command({{"cmd", "set"},
                            {"knobs", {{"drop_in", 0.3}, {"duplicate_in", 0.1}, {"reorder_in", 0.1}, {"drop", 0.3},
                                       {"duplicate", 0.1}, {"reorder", 0.1}, {"seed", 11 + exchange}}}});
        };
        Client::UseTransportSetup(Client::TransportSetup{driver.Sockets(), driver.Clock(), ranking::TransportTimers{}});
        Account& account = *Account::Instance();
        const ranking::BuildFacts build{"1.0.0", "Android", '.'};

        int answered = 0;
        int twice = 0;
        const auto started = std::chrono::steady_clock::now();
        for (int exchange = 0; exchange < kExchanges; ++exchange) {
            if (exchange > 0) driver.Reset(/*records=*/false);
            impair(exchange);
            LoopbackDriver::Outcome outcome;
            switch (exchange % 4) {
                case 0:
                    outcome = driver.Exchange(ranking::MakeVersionCheck(build), kLimitMs);
                    break;
                case 1:
                    account.m_SendServer_TempNickname = "bench" + std::to_string(exchange);
                    outcome = driver.Exchange(ranking::MakeCreateNickname(account, build), kLimitMs);
                    if (outcome.answered) {
                        account.RankingNickname = account.m_SendServer_TempNickname;
                        account.RankingNicknameTime =
                            DateTime(account.m_Receive_SendServer_CreateNickname_Data->ServerTimeTicks);
                    }
                    break;
                case 2:
                    outcome = driver.Exchange(ranking::MakeRankListRequest(account, build), kLimitMs);
                    break;
                default:
                    outcome = driver.Exchange(ranking::MakeProgressReport(account, build), kLimitMs);
                    break;
            }
            answered += outcome.answered;
            twice += outcome.delivered > 1;
        }
        const double wallMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        state.counters["exchanges"] = kExchanges;
        state.counters["answered"] = answered;
        state.counters["wall_ms_per_exchange"] = wallMs / kExchanges;
        state.counters["game_ms_per_exchange"] = static_cast<double>(driver.NowMs()) / kExchanges;
        state.counters["datagrams_per_exchange"] =
            static_cast<double>(driver.TotalSentByGame() + driver.TotalReceivedByGame()) / kExchanges;
        state.counters["sent_by_game_per_exchange"] = static_cast<double>(driver.TotalSentByGame()) / kExchanges;
        if (answered != kExchanges || twice != 0) {
            state.SkipWithError("an answer was lost or delivered twice");
        }
        Client::UseTransportSetup(std::nullopt);
        settings::SetCurrent(nullptr);
    }
}
BENCHMARK(RankingExchangesUnderLoss)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
