#pragma once
// The real game scene, headless, with its pools filled and its screens installed as the start-up
// does, on one stage of stage mode: what the game-scene benchmarks play through.

#include "ball/Ball.h"
#include "core/profile/Account.h"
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
#include "ui/GameScreenPanels.h"

namespace bench {

class GameSession {
public:
    explicit GameSession(int stage) {
        prefs::SetCurrent(&store);
        physics2d::SetCurrent(&physicsWorld);
        engine::Random::Seed(7);
        engine::Assets::SetRoots({QELVO_ASSETS_DIR});
        GameRun::Prepare();
        Game::screens = &screens;
        Account::Instance()->GameMode(0);
        Account::Instance()->select_stagenum = stage;
        world.LoadScene("Game", [] { GameScene::Build(); });
    }
    ~GameSession() {
        Game::screens = nullptr;
        physics2d::SetCurrent(nullptr);
        prefs::SetCurrent(nullptr);
    }

    static bool WaitsForAim() {
        Game* game = Game::instance.Get();
        return game != nullptr && game->state == Game::State::Control && game->m_playstart_ani_state == 0 &&
               game->volley._GameFireState == GameFireType::None && !(game->noclickobj && game->noclickobj->ActiveSelf());
    }

    // Frames run until the game waits for an aim (at most `limit`); -1 when it never did.
    long long RunToAim(int limit) {
        for (int frame = 0; frame < limit; ++frame) {
            if (WaitsForAim()) return frame;
            world.RunFrames(1);
        }
        return WaitsForAim() ? limit : -1;
    }

    // Aims at `angle` and fires the game's own balls.
    static void Fire(float angle) {
        Game* game = Game::instance.Get();
        game->aim.weapon->SetWorldRotation(angle);
        game->volley._GameFireState = GameFireType::Ready;
    }

    static bool StageEnded() {
        Game* game = Game::instance.Get();
        return game == nullptr || game->state == Game::State::GameOver || game->state == Game::State::GameClear;
    }

    // Frames of one volley until the next aim or the end of the stage (at most `limit`).
    long long PlayVolley(int limit) {
        long long frames = 0;
        do {
            world.RunFrames(1);
            ++frames;
        } while (frames < limit && !WaitsForAim() && !StageEnded());
        return frames;
    }

    // A ball of the volley is in the air.
    static bool BallsFly() {
        Game* game = Game::instance.Get();
        if (game == nullptr) return false;
        for (const engine::Ref<Ball>& ball : game->volley.firedBalls) {
            if (const Ball* present = ball.Get(); present != nullptr && present->State() == BallState::Moving) return true;
        }
        return false;
    }

    engine::Engine& Engine() { return world.Get(); }

private:
    GameScreenPanels screens;
    prefs::MemoryPreferenceStore store;
    physics2d::World physicsWorld;
    engine::testing::TestEngine world;
};

}  // namespace bench
