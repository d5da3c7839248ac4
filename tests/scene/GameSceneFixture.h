#pragma once
// The real game scene, headless: an engine with its own physics world and preference store, the unit
// templates with the game's pieces, the pools filled as the start scene fills them, the game's
// screens installed as the start-up installs them, and the scene "Game" loaded (its controller
// created, not yet begun).

#include <gtest/gtest.h>

#include <functional>

#include "board/pools/GameUnitFactory.h"
#include "core/profile/Account.h"
#include "core/time/TimeManager.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Object.h"
#include "platform/engine/RandomSource.h"
#include "platform/engine/testing/TestEngine.h"
#include "platform/physics2d/CurrentWorld.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "play/Game.h"
#include "play/GameRun.h"
#include "play/GameScene.h"
#include "ui/GameScreenPanels.h"

class GameSceneFixture : public ::testing::Test {
protected:
    GameSceneFixture() {
        prefs::SetCurrent(&store);
        physics2d::SetCurrent(&physicsWorld);
        engine::Random::Seed(7);
        GameRun::Prepare();
        Game::screens = &screens;
    }
    ~GameSceneFixture() override {
        Game::screens = nullptr;
        physics2d::SetCurrent(nullptr);
        prefs::SetCurrent(nullptr);
    }

    // Loads "Game" (one frame): the controller is created and bound, its OnBegin runs next frame.
    // A game still running is first left as every way out of a stage leaves it, its board given back
    // to the pools: the scene's pieces are gone before its controller's teardown could give them back.
    Game* LoadGame() {
        if (Game* running = Game::instance.Get()) running->ReleaseObj();
        world.LoadScene("Game", [] { GameScene::Build(); });
        return Game::instance.Get();
    }

    // The scene started in `mode` on `stagenum` from the packed stage files, its first frame run
    // (OnBegin: the start delay is armed, Ready then Control).
    Game* Begin(int mode, int stagenum) {
        engine::Assets::SetRoots({QELVO_ASSETS_DIR});
        Account::Instance()->GameMode(mode);
        Account::Instance()->select_stagenum = stagenum;
        Game* game = LoadGame();
        world.RunFrames(1);
        return game;
    }

    // Runs frames until `done` holds, at most `limit`; whether it held.
    bool RunUntil(const std::function<bool()>& done, int limit = 600) {
        for (int frame = 0; frame < limit; ++frame) {
            if (done()) return true;
            world.RunFrames(1);
        }
        return done();
    }

    engine::Object* Find(std::string_view path) {
        Game* game = Game::instance.Get();
        return game != nullptr ? game->GetObject()->Find(path) : nullptr;
    }

    GameScreenPanels screens;
    prefs::MemoryPreferenceStore store;
    physics2d::World physicsWorld;
    engine::testing::TestEngine world;
};
