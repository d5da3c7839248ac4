// Encoding and decoding of a full profile: every one of the 12,000 stages cleared.

#include <benchmark/benchmark.h>

#include "core/profile/Account.h"
#include "core/profile/SaveDataUtility.h"

namespace {

// Builds a record with every stage cleared and times encoding it, decoding it, and making the JSON
// snapshot of a similar account. The profile is built outside the timed loops. Stars follow 1 +
// stage % 3, so stages 1, 2 and 3 get 2, 3 and 1.
SaveData FullProfile() {
    Account account;
    for (int stage = 1; stage <= Account::max_stage; ++stage) account.SetMapStarData({stage, 1 + stage % 3}, false);
    account.purchasingList = {1, 2, 7, 9};
    account.m_userid = "customer-service-id";
    return SaveDataUtility::MakeRecord(account);
}

void EncodeFullProfile(benchmark::State& state) {
    const SaveData record = FullProfile();
    for (auto _ : state) {
        ByteCodec::Bytes bytes = SaveDataUtility::Encode(record);
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(EncodeFullProfile)->Unit(benchmark::kMicrosecond);

void DecodeFullProfile(benchmark::State& state) {
    // Encoded once before the loop, so only the decoding is timed and each pass reads the same
    // bytes.
    const ByteCodec::Bytes bytes = SaveDataUtility::Encode(FullProfile());
    for (auto _ : state) {
        SaveDataUtility::LoadResult result = SaveDataUtility::Decode(bytes);
        benchmark::DoNotOptimize(result.record.mapstars.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(DecodeFullProfile)->Unit(benchmark::kMicrosecond);

void SnapshotFullProfile(benchmark::State& state) {
    Account account;
    for (int stage = 1; stage <= Account::max_stage; ++stage) account.SetMapStarData({stage, 1 + stage % 3}, false);
    for (auto _ : state) {
        // Making the snapshot from the account is timed together with writing it as JSON; no
        // purchases or user id are set on this account.
        std::string text = SaveDataUtility::MakeSnapshot(account, {}).ToJson();
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(SnapshotFullProfile)->Unit(benchmark::kMicrosecond);

}  // namespace
