#pragma once
// A scripted player of stage mode: it aims at the lowest brick, fires, and repeats until the stage
// is cleared, lost, or a turn limit is reached. It plays the running game scene of the engine it is
// given through scripted pointer drags, as a finger plays it.

#include <string_view>

#include "platform/engine/Engine.h"
#include "platform/input/ScriptedInput.h"
#include "platform/math/Math.h"

class Game;

enum class BotOutcome { Cleared, Lost, TurnLimit, Stalled };

std::string_view BotOutcomeName(BotOutcome outcome);

struct BotResult {
    BotOutcome outcome = BotOutcome::Stalled;
    int turns = 0;           // volleys fired
    long long frames = 0;    // frames run
};

struct BotLimits {
    int turns = 150;
    // Frames without a new turn after which the game counts as stuck.
    long long framesPerTurn = 20000;
};

class StageBot {
public:
    StageBot(engine::Engine& world, input::ScriptedInput& script) : world(world), script(script) {}

    // Plays the stage of the running game scene to its end (or the limits).
    BotResult Play(const BotLimits& limits);

    // The game waits for the player's aim: Control, nothing flying, no cover, no start sequence.
    static bool WaitsForAim(const Game& game);
    // The screen point (pixels, y up) of the lowest brick on the board, `aside` pixels to its right;
    // straight up the middle when no brick is left.
    static math::Vec2 AimPoint(const Game& game, float aside);
    // Where a drag starts: on the play field below every brick.
    static constexpr math::Vec2 kDragStart{360.0f, 500.0f};

private:
    // Aims at the lowest brick; a drag of a turn that fired nothing is tried again a little aside.
    void Aim(const Game& game, int attempt);

    engine::Engine& world;
    input::ScriptedInput& script;
};
