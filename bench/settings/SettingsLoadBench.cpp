// Loading a settings file of many values (it used to take a search of every earlier name per value:
// 100,000 array elements took most of a minute) and reading every one of them back.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "platform/log/Log.h"
#include "platform/settings/Settings.h"

namespace {

std::string ListOf(std::int64_t count) {
    std::string text = R"({"list": [)";
    for (std::int64_t index = 0; index < count; ++index) text += std::to_string(index) + ",";
    return text + "0]}";
}

void LoadLongList(benchmark::State& state) {
    const std::string text = ListOf(state.range(0));
    for (auto _ : state) {
        settings::Settings loaded;
        benchmark::DoNotOptimize(loaded.LoadUserText(text));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(LoadLongList)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void ReadEveryName(benchmark::State& state) {
    settings::Settings loaded;
    loaded.LoadUserText(ListOf(state.range(0)));
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (const std::string& name : loaded.Names()) sum += loaded.GetInt64(name);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(ReadEveryName)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
