// The cloud snapshot of a full profile (every one of the 12,000 stages cleared), written and read
// back as after every carat grant and at every stage end; and whether memory grows across many.

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "core/profile/Account.h"
#include "core/profile/SaveDataUtility.h"

namespace {

SaveData_Cloud FullSnapshot() {
    Account account;
    for (int stage = 1; stage <= Account::max_stage; ++stage) account.SetMapStarData({stage, 1 + stage % 3}, false);
    account.purchasingList = {1, 2, 7, 9};
    account.m_userid = "customer-service-id";
    account.RankingNickname = "Mona";
    return SaveDataUtility::MakeSnapshot(account, {});
}

void CloudSnapshotWrite(benchmark::State& state) {
    const SaveData_Cloud snapshot = FullSnapshot();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = snapshot.ToJson();
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(CloudSnapshotWrite)->Unit(benchmark::kMicrosecond);

void CloudSnapshotRead(benchmark::State& state) {
    const std::string text = FullSnapshot().ToJson();
    for (auto _ : state) {
        std::optional<SaveData_Cloud> read = SaveData_Cloud::FromJson(text);
        benchmark::DoNotOptimize(read->mapstars->data());
    }
}
BENCHMARK(CloudSnapshotRead)->Unit(benchmark::kMicrosecond);

// The goal: write plus read of a full profile well under a millisecond.
void CloudSnapshotWriteAndRead(benchmark::State& state) {
    const SaveData_Cloud snapshot = FullSnapshot();
    const long long allocationsBefore = bench::AllocationCount();
    for (auto _ : state) {
        std::optional<SaveData_Cloud> read = SaveData_Cloud::FromJson(snapshot.ToJson());
        benchmark::DoNotOptimize(read->mapstars->data());
    }
    state.counters["allocations"] = benchmark::Counter(static_cast<double>(bench::AllocationCount() - allocationsBefore),
                                                       benchmark::Counter::kAvgIterations);
}
BENCHMARK(CloudSnapshotWriteAndRead)->Unit(benchmark::kMicrosecond);

// Live bytes after 1,000 snapshots written and read, less those before: zero when nothing is kept.
void CloudSnapshotMemoryGrowth(benchmark::State& state) {
    const SaveData_Cloud snapshot = FullSnapshot();
    long long growth = 0;
    for (auto _ : state) {
        const long long before = bench::LiveBytes();
        for (int round = 0; round < 1000; ++round) {
            std::optional<SaveData_Cloud> read = SaveData_Cloud::FromJson(snapshot.ToJson());
            benchmark::DoNotOptimize(read->mapstars->data());
        }
        growth = bench::LiveBytes() - before;
    }
    state.counters["live_bytes_growth"] = static_cast<double>(growth);
}
BENCHMARK(CloudSnapshotMemoryGrowth)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
