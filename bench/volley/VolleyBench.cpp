// A whole headless volley of 100 balls in the real game scene on stage 1: from the release of the
// aim to the next aim, frame after frame as the game runs them. Reports the simulated frames per
// second of wall-clock time and the allocations per frame of the volley.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "bench/support/AllocationCounter.h"
#include "core/Account.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Object.h"
#include "platform/engine/RandomSource.h"
#include "platform/engine/testing/TestEngine.h"
#include "platform/physics2d/CurrentWorld.h"
#include "platform/physics2d/World.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "play/Game.h"
#include "play/GameRun.h"
#include "play/GameScene.h"

namespace {

class Session {
public:
    Session() {
        prefs::SetCurrent(&store);
        physics2d::SetCurrent(&physicsWorld);
        engine::Random::Seed(7);
        engine::Assets::SetRoots({QELVO_ASSETS_DIR});
        GameRun::Prepare();
        Account::Instance()->GameMode(0);
        Account::Instance()->select_stagenum = 1;
        world.LoadScene("Game", [] { GameScene::Build(); });
    }
    ~Session() {
        physics2d::SetCurrent(nullptr);
        prefs::SetCurrent(nullptr);
    }

    // Frames until the game waits for an aim; false when it never does.
    bool RunToAim(int limit) {
        for (int frame = 0; frame < limit; ++frame) {
            Game* game = Game::instance.Get();
            if (game != nullptr && game->state == Game::State::Control && game->m_playstart_ani_state == 0 &&
                game->_GameFireState == GameFireType::None && !(game->noclickobj && game->noclickobj->ActiveSelf())) {
                return true;
            }
            world.RunFrames(1);
        }
        return false;
    }

    // One volley of `balls` at `angle`; the frames it took until the next aim.
    long long Volley(int balls, float angle) {
        Game* game = Game::instance.Get();
        game->basicBallCount = balls;
        game->weapon->SetWorldRotation(angle);
        game->_GameFireState = GameFireType::Ready;
        long long frames = 0;
        do {
            world.RunFrames(1);
            ++frames;
        } while (frames < 20000 && !(game->state == Game::State::Control && game->_GameFireState == GameFireType::None &&
                                     game->m_playstart_ani_state == 0));
        return frames;
    }

private:
    prefs::MemoryPreferenceStore store;
    physics2d::World physicsWorld;
    engine::testing::TestEngine world;
};

void BM_HeadlessVolleyOfHundredBalls(benchmark::State& state) {
    long long frames = 0;
    long long allocations = 0;
    double seconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto session = std::make_unique<Session>();
        if (!session->RunToAim(2000)) {
            state.SkipWithError("the game never waited for an aim");
            return;
        }
        state.ResumeTiming();
        const long long before = bench::AllocationCount();
        const auto start = std::chrono::steady_clock::now();
        frames += session->Volley(100, 20.0f);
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
