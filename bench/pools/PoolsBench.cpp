// Taking and giving back a board's worth of pieces: 150 bricks into the brick container and 100
// balls into the ball container, then all of them back to their pools. Once the pools are warm a
// round allocates nothing ("allocations/round" must read 0).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "board/pools/ObjectPoolManager.h"
#include "board/pools/ObjectPoolManager_Ball.h"
#include "board/pools/PooledObject.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Templates.h"

namespace {

// Registers a brick and a ball template, creates a pool for each, then times rounds that fill one
// list from both pools and hand its objects back. Templates come before pools, and an untimed
// round runs before the allocation count is read. The list's order alone tells bricks from balls
// at release.
constexpr int kBricks = 150;
constexpr int kBalls = 100;

// The lambda keeps the name pointer, not a copy of the text, so the string must outlive the
// registration, as a literal does.
void RegisterPiece(const char* path, const char* name) {
    engine::Templates::Register(path, [name](engine::Object* parent) {
        engine::Object* root = engine::CreateObject(name, parent);
        root->AddComponent<PooledObject>();
        engine::CreateObject("GameObject", root);
        return root;
    });
}

void TakeAndGiveBack(benchmark::State& state) {
    engine::Engine world;
    RegisterPiece("Prefab/Unit/Brick/Brick0", "Brick0");
    RegisterPiece("Prefab/Unit/NewBall/Ball", "Ball");
    ObjectPoolManager* bricks = ObjectPoolManager::Instance();
    ObjectPoolManager_Ball* balls = ObjectPoolManager_Ball::Instance();
    bricks->CreatePool("Prefab/Unit/Brick", "Brick0", 220);
    balls->CreatePool("Prefab/Unit/NewBall", "Ball", 110);
    engine::Object* brickContainer = engine::CreateObject("BrickContainer");
    engine::Object* ballContainer = engine::CreateObject("BallContainer");
    std::vector<engine::Object*> taken;
    // Room for all 250 pointers up front; clear() keeps it, so the list itself adds no allocation
    // to a round.
    taken.reserve(kBricks + kBalls);

    auto round = [&] {
        taken.clear();
        for (int i = 0; i < kBricks; ++i) {
            // Nine bricks to a row, rows going down: brick 149 is column 5, row 16, at (390,
            // -1248).
            const engine::Vec3 cell{static_cast<float>(i % 9) * 78.0f, static_cast<float>(i / 9) * -78.0f, 0.0f};
            taken.push_back(bricks->GetObject("Prefab/Unit/Brick", "Brick0", cell, true, brickContainer));
        }
        for (int i = 0; i < kBalls; ++i) {
            taken.push_back(balls->GetObject("Prefab/Unit/NewBall", "Ball", {0.0f, -538.0f, 0.0f}, true, ballContainer));
        }
        // Entries 0 to 149 are bricks and 150 to 249 balls, so each returns to the manager that
        // gave it.
        for (int i = 0; i < kBricks; ++i) bricks->ReleaseObject(taken[static_cast<std::size_t>(i)]);
        for (int i = kBricks; i < kBricks + kBalls; ++i) balls->ReleaseObject(taken[static_cast<std::size_t>(i)]);
    };
    round();  // warm: every list has grown to its size
    const long long before = bench::AllocationCount();
    long long rounds = 0;
    for (auto _ : state) {
        round();
        ++rounds;
    }
    // Divided as doubles so that a rare allocation still shows: 1 in 1,000 rounds reads 0.001, not
    // 0.
    state.counters["allocations/round"] =
        rounds > 0 ? static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(rounds) : 0.0;
    state.counters["missing"] = static_cast<double>(std::count(taken.begin(), taken.end(), nullptr));
}
BENCHMARK(TakeAndGiveBack)->Unit(benchmark::kMicrosecond);

}  // namespace
