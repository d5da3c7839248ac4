#pragma once
// The real game scene, headless: an engine with its own physics world and preference store, the unit
// templates with the game's pieces, the pools filled as the start scene fills them, and the scene
// "Game" loaded (its controller created, not yet begun).

#include <gtest/gtest.h>

#include "board/GameUnitFactory.h"
#include "board/templates/UnitTemplates.h"
#include "core/Account.h"
#include "core/TimeManager.h"
#include "platform/engine/Object.h"
#include "platform/engine/RandomSource.h"
#include "platform/engine/testing/TestEngine.h"
#include "platform/physics2d/CurrentWorld.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "play/Game.h"
#include "play/GameScene.h"

class GameSceneFixture : public ::testing::Test {
protected:
    GameSceneFixture() {
        prefs::SetCurrent(&store);
        physics2d::SetCurrent(&physicsWorld);
        engine::Random::Seed(7);
        RegisterUnitTemplates();
        GameUnitFactory* factory = GameUnitFactory::Instance();
        factory->CreatePool2();
        factory->CreatePool3();
        factory->CreatePool4();
        factory->CreatePool(1);
        Account::Instance();
        TimeManager::Instance();
    }
    ~GameSceneFixture() override {
        physics2d::SetCurrent(nullptr);
        prefs::SetCurrent(nullptr);
    }

    // Loads "Game" (one frame): the controller is created and bound, its OnBegin runs next frame.
    Game* LoadGame() {
        world.LoadScene("Game", [] { GameScene::Build(); });
        return Game::instance.Get();
    }

    engine::Object* Find(std::string_view path) {
        Game* game = Game::instance.Get();
        return game != nullptr ? game->GetObject()->Find(path) : nullptr;
    }

    prefs::MemoryPreferenceStore store;
    physics2d::World physicsWorld;
    engine::testing::TestEngine world;
};
