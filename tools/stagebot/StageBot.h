#pragma once
// A scripted player of stage mode. Before each volley it reads the board as a player does: the shot
// planner traces a ball's path for every angle and keeps the most promising ones, and each of those
// volleys is then played out in a copy of the game to see where it leaves the board. The bot fires
// the one that leaves the board safest, and repeats until the stage is cleared, lost, or a turn
// limit is reached. It plays the running game scene of the engine it is given through scripted
// pointer drags, as a finger plays it.

#include <functional>
#include <optional>
#include <string_view>

#include "platform/engine/Engine.h"
#include "platform/input/ScriptedInput.h"
#include "platform/math/Math.h"
#include "tools/stagebot/ShotPlanner.h"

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
    // Volleys tried out before each real one; 0 fires the planner's best angle untried.
    int candidates = 24;
};

// How the board stands after a volley, as the bot judges it.
struct BoardStanding {
    enum class End { Lost = -1, Goes = 0, Cleared = 1 };
    End end = End::Goes;
    float lowestLines = 0.0f;  // lines between the launch line and the lowest breakable brick
    double danger = 0.0;       // hit points left, each by how near the deadline its brick stands

    // Cleared before going on before lost; then more lines of room (up to a few), then less danger.
    bool BetterThan(const BoardStanding& other) const;
    static BoardStanding Lost() { return {End::Lost, 0.0f, 0.0}; }
    static BoardStanding Cleared() { return {End::Cleared, 0.0f, 0.0}; }
    static BoardStanding Of(const Game& game);
};

// What the bot chose for one drag: the launcher angle (none: the lowest brick was aimed at), how
// many volleys it tried out, and how the chosen one left the board when tried.
struct AimChoice {
    int turn = 0;
    int attempt = 0;
    std::optional<float> angle;
    int tried = 0;
    BoardStanding expected;
};

class StageBot {
public:
    StageBot(engine::Engine& world, input::ScriptedInput& script) : world(world), script(script) {}

    // Called before each drag, the board as the bot sees it (the tool's turn-by-turn pictures).
    std::function<void(const AimChoice&)> onAim;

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
    // The angle for this turn: the best of the tried-out candidates (or the planner's best).
    AimChoice Choose(const Game& game, int turn, const BotLimits& limits);
    // Fires along `angle` and plays until the game waits for the next aim or ends (in a copy).
    BoardStanding TryVolley(float angle, const BotLimits& limits);
    // Drags to fire along the chosen angle; a drag of a turn that fired nothing is tried again a
    // little aside.
    void Aim(const Game& game, const AimChoice& choice);
    // The screen point (pixels, y up) a drag ends on to turn the launcher to `angle`: far along the
    // angle, inside the play field.
    static math::Vec2 DragEndFor(const Game& game, float angle);

    engine::Engine& world;
    input::ScriptedInput& script;
    ShotPlanner planner;
};
