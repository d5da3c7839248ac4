// The lobby's stage map over all 12,000 stages (3,000 rows) as the player scrolls it: a fling from
// the first row to the last and back, one frame of steady scrolling, and one wrap step. The rows
// are refilled as they come into view; once warm, that allocates nothing ("allocations/row" and
// "allocations/frame" must read 0), and a frame costs a small part of the 16.7 ms a frame has.

#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/support/AllocationCounter.h"
#include "core/profile/Account.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/WrapList.h"
#include "ui/lobby/StageMap.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMapRows = 3000;

// A player far along (every row has cleared cells with stars, the current one and locked ones
// above), on the design screen, the map placed and scrolled to the first row.
struct MapWorld {
    MapWorld() {
        Account* account = Account::Instance();
        account->lastclearstage = 6000;
        std::vector<StageStar> stars;
        for (int stage = 1; stage <= 6000; ++stage) stars.push_back({stage, 1 + stage % 3});
        account->GetMapStarDataAll() = std::move(stars);
        world.Build([this] {
            engine::Object* root = engine::CreateObject("UI Root");
            root->AddComponent<ui::UIRoot>();
            map = StageMap::Build(*engine::CreateObject("Lobby", root), {720.0f, 1100.0f}, [](int) {});
        });
        world.Step(kFrame);
        map->SetPacked(PackedStages::AllUpTo(Account::max_stage));
        map->PlaceAllRows();
        view = map->View();
        view->restrictWithinPanel = false;
    }
    // One frame with the map moved `rows` rows (up the map when positive).
    void Frame(float rows) {
        view->MoveRelative({0.0f, -StageMap::kRowHeight * rows, 0.0f});
        world.Step(kFrame);
    }
    // Up to the last row and back down in frames of `rowsPerFrame`.
    int Fling(float rowsPerFrame) {
        const int frames = static_cast<int>(std::ceil(static_cast<float>(kMapRows) / rowsPerFrame));
        for (int frame = 0; frame < frames; ++frame) Frame(rowsPerFrame);
        for (int frame = 0; frame < frames; ++frame) Frame(-rowsPerFrame);
        return 2 * frames;
    }

    engine::Engine world;
    StageMap* map = nullptr;
    ui::ScrollView* view = nullptr;
};

void Report(benchmark::State& state, long long allocations, double frames, double rows) {
    state.counters["allocations/frame"] = frames > 0 ? static_cast<double>(allocations) / frames : 0.0;
    state.counters["allocations/row"] = rows > 0 ? static_cast<double>(allocations) / rows : 0.0;
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}

// A fast fling, 7.5 rows a frame: the whole map up and down again.
void FlingAcrossTheWholeMap(benchmark::State& state) {
    MapWorld map;
    map.Fling(7.5f);  // warm
    const long long before = bench::AllocationCount();
    double frames = 0;
    for (auto _ : state) frames += map.Fling(7.5f);
    const double rows = 2.0 * kMapRows * static_cast<double>(state.iterations());
    Report(state, bench::AllocationCount() - before, frames, rows);
    state.counters["us/frame"] = benchmark::Counter(frames * 1e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(FlingAcrossTheWholeMap)->Unit(benchmark::kMillisecond);

// One frame of steady scrolling, a row and a third a frame, turning at the ends of the map.
void OneFrameOfScrolling(benchmark::State& state) {
    MapWorld map;
    float direction = 1.0f;
    int row = 0;
    auto step = [&] {
        if (row > kMapRows - 20) direction = -1.0f;
        if (row < 20) direction = 1.0f;
        map.Frame(1.33f * direction);
        row += direction > 0 ? 1 : -1;
    };
    for (int frame = 0; frame < 200; ++frame) step();
    const long long before = bench::AllocationCount();
    for (auto _ : state) step();
    const double frames = static_cast<double>(state.iterations());
    Report(state, bench::AllocationCount() - before, frames, frames * 1.33);
}
BENCHMARK(OneFrameOfScrolling)->Unit(benchmark::kMicrosecond);

// The wrap step alone, three rows past the view each time, so that rows move and are refilled.
void WrapStepWithRefills(benchmark::State& state) {
    MapWorld map;
    ui::WrapList* list = map.map->List();
    float direction = 1.0f;
    float along = 0.0f;
    const long long before = bench::AllocationCount();
    for (auto _ : state) {
        if (along > kMapRows - 20) direction = -1.0f;
        if (along < 20) direction = 1.0f;
        map.view->MoveRelative({0.0f, -StageMap::kRowHeight * 3.0f * direction, 0.0f});
        along += 3.0f * direction;
        list->WrapContent();
    }
    const double steps = static_cast<double>(state.iterations());
    Report(state, bench::AllocationCount() - before, steps, steps * 3.0);
}
BENCHMARK(WrapStepWithRefills)->Unit(benchmark::kMicrosecond);

}  // namespace
