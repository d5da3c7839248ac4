// A whole headless volley of 100 balls in the real game scene on stage 1: from the release of the
// aim to the next aim, frame after frame as the game runs them. Reports the simulated frames per
// second of wall-clock time and the allocations per frame of the volley.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "bench/support/AllocationCounter.h"
#include "bench/support/GameSession.h"
#include "play/Game.h"

namespace {

void BM_HeadlessVolleyOfHundredBalls(benchmark::State& state) {
    long long frames = 0;
    long long allocations = 0;
    double seconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto session = std::make_unique<bench::GameSession>(1);
        if (session->RunToAim(2000) < 0) {
            state.SkipWithError("the game never waited for an aim");
            return;
        }
        state.ResumeTiming();
        const long long before = bench::AllocationCount();
        const auto start = std::chrono::steady_clock::now();
        Game::instance.Get()->basicBallCount = 100;
        bench::GameSession::Fire(20.0f);
        frames += session->PlayVolley(20000);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        allocations += bench::AllocationCount() - before;
        state.PauseTiming();
        session.reset();
        state.ResumeTiming();
    }
    state.counters["frames_per_volley"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["simulated_frames_per_second"] = seconds > 0.0 ? static_cast<double>(frames) / seconds : 0.0;
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_HeadlessVolleyOfHundredBalls)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
