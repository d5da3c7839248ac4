// The real game scene, headless, with its pools filled: the cost of an idle frame while the game
// waits for an aim, simulated seconds of play per wall second on stages 1 and 2 (aim, fire, land,
// repeat), and the allocations of a warm frame while a volley flies (the goal is 0).

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <memory>

#include "bench/support/AllocationCounter.h"
#include "bench/support/GameSession.h"
#include "platform/engine/Object.h"
#include "play/Game.h"

namespace {

// Aim angles of the played volleys, in turn (0 is straight up).
constexpr std::array<float, 7> kAngles{-60.0f, 25.0f, -15.0f, 55.0f, -40.0f, 10.0f, 70.0f};

using Session = bench::GameSession;

void CountComponents(benchmark::State& state, engine::Engine& engine) {
    int active = 0;
    for (const engine::Component* component : engine.AllComponents()) active += component->IsActiveAndEnabled() ? 1 : 0;
    state.counters["components"] = static_cast<double>(engine.AllComponents().size());
    state.counters["active_components"] = active;
}

void BM_IdleFrameOfTheGameScene(benchmark::State& state) {
    Session session(1);
    if (session.RunToAim(2000) < 0) {
        state.SkipWithError("the game never waited for an aim");
        return;
    }
    engine::Engine& engine = session.Engine();
    engine.RunFrames(60);  // warm
    for (auto _ : state) engine.Step(engine::Engine::kHeadlessFrameSeconds);
    CountComponents(state, engine);
}
BENCHMARK(BM_IdleFrameOfTheGameScene)->Unit(benchmark::kMicrosecond);

// Volleys of the game's own balls, one after the other from the same session, until the stage ends
// (then a new session starts, untimed). Only the frames of play are timed.
void BM_HeadlessPlay(benchmark::State& state) {
    const int stage = static_cast<int>(state.range(0));
    long long frames = 0;
    long long volleys = 0;
    int stagesEnded = 0;
    double seconds = 0.0;
    std::unique_ptr<Session> session;
    for (auto _ : state) {
        state.PauseTiming();
        if (session == nullptr) {
            session = std::make_unique<Session>(stage);
            if (session->RunToAim(2000) < 0) {
                state.SkipWithError("the game never waited for an aim");
                return;
            }
        }
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        Session::Fire(kAngles[static_cast<std::size_t>(volleys) % kAngles.size()]);
        frames += session->PlayVolley(20000);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++volleys;
        state.PauseTiming();
        if (!Session::WaitsForAim()) {
            ++stagesEnded;
            session.reset();
        }  // the stage ended: the next volley starts a fresh one
        state.ResumeTiming();
    }
    session.reset();
    const double simulated = static_cast<double>(frames) * engine::Engine::kHeadlessFrameSeconds;
    state.counters["simulated_seconds_per_second"] = seconds > 0.0 ? simulated / seconds : 0.0;
    state.counters["frames_per_volley"] = static_cast<double>(frames) / static_cast<double>(volleys);
    state.counters["stages_ended"] = static_cast<double>(stagesEnded);
}
BENCHMARK(BM_HeadlessPlay)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(40);

// Allocations of the frames in which balls fly (bounces, hits, landings and their labels), in the
// third volley of a stage: the first two warm every pool, list and cache up.
void BM_AllocationsPerFrameWhileAVolleyFlies(benchmark::State& state) {
    long long frames = 0;
    long long allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto session = std::make_unique<Session>(1);
        bool ready = session->RunToAim(2000) >= 0;
        for (std::size_t warm = 0; warm < 2 && ready; ++warm) {
            Session::Fire(kAngles[warm]);
            ready = session->PlayVolley(20000) > 0 && Session::WaitsForAim();
        }
        if (!ready) {
            state.SkipWithError("the stage ended before the measured volley");
            return;
        }
        Session::Fire(kAngles[2]);
        state.ResumeTiming();
        for (int frame = 0; frame < 20000 && !Session::WaitsForAim() && !Session::StageEnded(); ++frame) {
            if (!Session::BallsFly()) {
                session->Engine().RunFrames(1);
                continue;
            }
            const long long before = bench::AllocationCount();
            session->Engine().RunFrames(1);
            const long long made = bench::AllocationCount() - before;
            if (Session::BallsFly()) {  // the frame the last ball lands in is the turn's end
                allocations += made;
                ++frames;
            }
        }
        state.PauseTiming();
        session.reset();
        state.ResumeTiming();
    }
    state.counters["flying_frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["allocations_per_frame"] =
        frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BM_AllocationsPerFrameWhileAVolleyFlies)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
