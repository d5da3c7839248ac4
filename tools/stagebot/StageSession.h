#pragma once
// One stage of stage mode on the real game scene, headless, in an engine of its own: the pools
// filled and the screens installed as the start-up does, the scene "Game" loaded and begun. Each
// session starts from a fresh profile and the given seed, so that a stage plays the same whatever
// was played before it.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics2d/World.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/text/Localization.h"
#include "ui/GameScreenPanels.h"

class Game;

class StageSession {
public:
    StageSession(int stage, std::uint64_t seed, const std::vector<std::filesystem::path>& assetRoots);
    ~StageSession();
    StageSession(const StageSession&) = delete;
    StageSession& operator=(const StageSession&) = delete;

    // The game scene; nullptr when it could not be loaded.
    Game* GetGame() const;
    engine::Engine& World() { return world; }
    input::ScriptedInput& Script() { return script; }

private:
    GameScreenPanels screens;
    text::Localization texts;
    prefs::MemoryPreferenceStore store;
    physics2d::World physicsWorld;
    input::ScriptedInput script;
    engine::Engine world;
};
