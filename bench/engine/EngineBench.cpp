// One engine frame with 1,000 components and 200 running routines, and how many allocations a warm
// frame makes (reported as the counter "allocations_per_frame"; the goal is 0). Then an idle frame of
// 186 active components beside 0 to 50,000 parked ones (inactive pool clones): parking should cost
// next to nothing per frame.

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "platform/engine/Engine.h"

namespace {

class Spinner : public engine::Component {
public:
    void OnFrame() override { angle += engine::Time::DeltaTime() * 90.0f; }
    void OnLateFrame() override { GetObject()->SetLocalRotation(angle); }
    float angle = 0.0f;
};

engine::Routine Pulse(engine::Object* target, int phase) {
    while (true) {
        co_await engine::Wait::NextFrame();
        target->SetLocalPosition({static_cast<float>(phase), 0.0f, 0.0f});
        co_await engine::Wait::Seconds(0.05f);
        co_await engine::Wait::RealSeconds(0.02f);
    }
}

struct World {
    engine::Engine engine;

    World() {
        for (int i = 0; i < 1000; ++i) {
            engine::Object* object = engine::CreateObject("Piece", nullptr);
            auto* spinner = object->AddComponent<Spinner>();
            if (i < 200) spinner->StartRoutine(Pulse(object, i));
            if (i % 100 == 0) spinner->CallLater("far", 1e6f, [] {});
        }
        engine.RunFrames(120);  // warm: every list has reached its size
    }
};

void BM_Frame(benchmark::State& state) {
    World world;
    long long framesRun = 0;
    long long before = bench::AllocationCount();
    for (auto _ : state) {
        world.engine.Step(engine::Engine::kHeadlessFrameSeconds);
        ++framesRun;
    }
    long long allocations = bench::AllocationCount() - before;
    state.counters["allocations_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(framesRun > 0 ? framesRun : 1));
    state.counters["components"] = 1000;
    state.counters["routines"] = static_cast<double>(world.engine.Routines().RunningCount());
}
BENCHMARK(BM_Frame);

// A pool: parked clones under an inactive root, two components each, the way the game's pools keep
// their balls and bricks.
struct ParkedWorld {
    engine::Engine engine;

    explicit ParkedWorld(int parked) {
        for (int i = 0; i < 186; ++i) engine::CreateObject("Piece", nullptr)->AddComponent<Spinner>();
        engine::Object* pool = engine::CreateObject("Pool", nullptr);
        for (int i = 0; i < parked; i += 2) {
            engine::Object* clone = engine::CreateObject("Clone", pool);
            clone->AddComponent<Spinner>();
            clone->AddComponent<Spinner>();
            clone->SetActive(false);
        }
        engine.RunFrames(10);
    }
};

void BM_IdleFrameWithParkedComponents(benchmark::State& state) {
    ParkedWorld world(static_cast<int>(state.range(0)));
    for (auto _ : state) world.engine.Step(engine::Engine::kHeadlessFrameSeconds);
    state.counters["parked"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_IdleFrameWithParkedComponents)->Arg(0)->Arg(9000)->Arg(50000);

engine::Routine Blink(engine::Object* lamp) {
    lamp->SetActive(true);
    co_await engine::Wait::NextFrame();
    lamp->SetActive(false);
}

// Starting a short routine and running it to its end, as a turn's end starts a dozen (the goal is no
// allocation once warm).
void BM_RoutineStartedAndEnded(benchmark::State& state) {
    engine::Engine world;
    engine::Object* host = engine::CreateObject("Host", nullptr);
    auto* spinner = host->AddComponent<Spinner>();
    engine::Object* lamp = engine::CreateObject("Lamp", host);
    world.RunFrames(2);
    long long starts = 0;
    long long before = 0;
    for (auto _ : state) {
        if (starts == 10) before = bench::AllocationCount();  // warm after the first few
        spinner->StartRoutine(Blink(lamp));
        world.Step(engine::Engine::kHeadlessFrameSeconds);
        ++starts;
    }
    const long long counted = starts > 10 ? starts - 10 : 1;
    state.counters["allocations_per_start"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(counted);
}
BENCHMARK(BM_RoutineStartedAndEnded);

}  // namespace
