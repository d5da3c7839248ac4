// One engine frame with 1,000 components and 200 running routines, and how many allocations a warm
// frame makes (reported as the counter "allocations_per_frame"; the goal is 0).

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/engine/Engine.h"

namespace {

std::atomic<long long> allocationCount{0};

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
    long long before = allocationCount.load();
    for (auto _ : state) {
        world.engine.Step(engine::Engine::kHeadlessFrameSeconds);
        ++framesRun;
    }
    long long allocations = allocationCount.load() - before;
    state.counters["allocations_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(framesRun > 0 ? framesRun : 1));
    state.counters["components"] = 1000;
    state.counters["routines"] = static_cast<double>(world.engine.Routines().RunningCount());
}
BENCHMARK(BM_Frame);

}  // namespace

// Counting replacement of the global allocator. GCC flags free() inside a replaced operator delete
// as a mismatch, which it is not here: operator new above allocates with malloc.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
    ++allocationCount;
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
