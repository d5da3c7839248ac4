#include "tools/stagebot/StageBot.h"

#include <algorithm>
#include <cmath>

#include "ball/Volley.h"
#include "ball/guide/AimAngle.h"
#include "board/pieces/Brick.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Object.h"
#include "play/Game.h"
#include "tools/stagebot/BoardReading.h"
#include "tools/stagebot/ProcessCopies.h"

namespace {

// Frames a drag takes, and the frames after it before the bot looks again: the aim's release and
// the volley's start take a few frames, and a drag that fired nothing is seen as such after them.
constexpr int kDragFrames = 5;
constexpr int kSettleFrames = 60;
// Each further drag of one turn lands this much further aside, right and left in turn: pixels when
// aiming at a brick, degrees when aiming along a planned angle.
constexpr float kAsideStep = 40.0f;
constexpr float kTiltStep = 3.0f;

float AsideOf(int attempt, float step) {
    const float aside = step * static_cast<float>((attempt + 1) / 2);
    return attempt % 2 == 1 ? aside : -aside;
}

// Trials of one turn run side by side, each in a process of its own.
constexpr int kParallelTrials = 12;
// What a brick's hit points count for in the danger falls by this for each line it stands above
// the bottom line, and room beyond this many lines counts no more.
constexpr double kDangerFalloff = 0.5;
constexpr float kRoomThatCounts = 3.0f;

// The lowest shown brick a ball can break.
const engine::Object* LowestActiveBrick(const Game& game) {
    const engine::Object* lowest = nullptr;
    board_reading::ForEachBreakableBrick(game, [&lowest](const Brick& brick) {
        const engine::Object* piece = brick.GetObject();
        if (lowest == nullptr || piece->WorldPosition().y < lowest->WorldPosition().y) lowest = piece;
    });
    return lowest;
}

// The UI camera the aim reads the pointer through: the scene's, also before the game has found it.
const engine::Camera* UICameraOf(const Game& game) {
    if (const engine::Camera* camera = game.uiCamera.Get()) return camera;
    const engine::Object* object = engine::FindObject("UICamera");
    return object != nullptr ? object->GetComponent<engine::Camera>() : nullptr;
}

}  // namespace

bool BoardStanding::BetterThan(const BoardStanding& other) const {
    if (end != other.end) return end > other.end;
    if (end != End::Goes) return false;
    const float room = std::floor(std::fmin(lowestLines, kRoomThatCounts) + 0.25f);
    const float otherRoom = std::floor(std::fmin(other.lowestLines, kRoomThatCounts) + 0.25f);
    if (room != otherRoom) return room > otherRoom;
    return danger < other.danger;
}

BoardStanding BoardStanding::Of(const Game& game) {
    BoardStanding standing;
    bool any = false;
    board_reading::ForEachBreakableBrick(game, [&](const Brick& brick) {
        const float lines = board_reading::LinesAboveLaunch(game, brick.GetObject()->WorldPosition().y);
        standing.lowestLines = any ? std::fmin(standing.lowestLines, lines) : lines;
        any = true;
        standing.danger += static_cast<double>(brick.remainHP) * std::pow(kDangerFalloff, std::fmax(0.0f, lines - 1.0f));
    });
    if (!any) standing.lowestLines = kRoomThatCounts;
    return standing;
}

std::string_view BotOutcomeName(BotOutcome outcome) {
    switch (outcome) {
        case BotOutcome::Cleared: return "cleared";
        case BotOutcome::Lost: return "lost";
        case BotOutcome::TurnLimit: return "turn limit";
        case BotOutcome::Stalled: return "stalled";
    }
    return "stalled";
}

bool StageBot::WaitsForAim(const Game& game) {
    const bool coverUp = game.noclickobj && game.noclickobj->ActiveSelf();
    return game.state == Game::State::Control && game.volley._GameFireState == GameFireType::None &&
           !game.aim.isDragging && !coverUp && game.m_playstart_ani_state == 0;
}

math::Vec2 StageBot::AimPoint(const Game& game, float aside) {
    const engine::Object* lowest = LowestActiveBrick(game);
    if (lowest == nullptr) return {kDragStart.x + aside, 700.0f};
    const engine::Vec3 at = lowest->WorldPosition();
    const engine::Camera* camera = UICameraOf(game);
    const math::Vec2 screen = camera != nullptr ? camera->WorldToScreen({at.x, at.y})
                                                : math::Vec2{360.0f + at.x * 640.0f, 640.0f + at.y * 640.0f};
    return {screen.x + aside, screen.y};
}

math::Vec2 StageBot::DragEndFor(const Game& game, float angle) {
    const engine::Object* arm = game.aim.weapon.Get();
    const engine::Camera* camera = UICameraOf(game);
    if (arm == nullptr || camera == nullptr) return AimPoint(game, 0.0f);
    const engine::Vec3 from = arm->WorldPosition();
    const engine::Vec3 along = AimAngle::Direction(angle);
    // The drag must stay between the walls to count; it ends just inside the first one it meets.
    const engine::Vec2 low = game.aim.boardLeftBottom;
    const engine::Vec2 high = game.aim.boardRightTop;
    float reach = along.y > 0.0f ? (high.y - from.y) / along.y : 1.0f;
    if (along.x > 0.0f) reach = std::fmin(reach, (high.x - from.x) / along.x);
    if (along.x < 0.0f) reach = std::fmin(reach, (low.x - from.x) / along.x);
    reach *= 0.9f;
    return camera->WorldToScreen({from.x + along.x * reach, from.y + along.y * reach});
}

void StageBot::Aim(const Game& game, const AimChoice& choice) {
    const long long now = static_cast<long long>(world.GetClock().FrameCount());
    const math::Vec2 end = choice.angle ? DragEndFor(game, *choice.angle + AsideOf(choice.attempt, kTiltStep))
                                        : AimPoint(game, AsideOf(choice.attempt, kAsideStep));
    script.Drag(now + 1, now + 1 + kDragFrames, kDragStart, end);
}

BoardStanding StageBot::TryVolley(float angle, const BotLimits& limits) {
    const Game* game = Game::instance.Get();
    if (game == nullptr) return BoardStanding::Lost();
    AimChoice choice;
    choice.angle = angle;
    Aim(*game, choice);
    bool fired = false;
    for (long long frames = 0; frames <= limits.framesPerTurn; ++frames) {
        game = Game::instance.Get();
        if (game == nullptr) break;
        if (game->volley._GameFireState != GameFireType::None) fired = true;
        if (game->state == Game::State::GameClear) return BoardStanding::Cleared();
        if (game->state == Game::State::GameOver) break;
        if (frames >= kDragFrames + kSettleFrames && WaitsForAim(*game)) {
            // A drag that fired nothing leaves the board as it was: no better than a lost turn.
            if (fired) return BoardStanding::Of(*game);
            break;
        }
        world.RunFrames(1);
    }
    return BoardStanding::Lost();
}

AimChoice StageBot::Choose(const Game& game, int turn, const BotLimits& limits) {
    AimChoice choice;
    choice.turn = turn;
    const std::vector<float> angles = planner.Candidates(game, std::max(1, limits.candidates));
    if (angles.empty()) return choice;
    choice.angle = angles.front();
    if (limits.candidates <= 0) return choice;
    const std::vector<BoardStanding> standings = process_copies::Run<BoardStanding>(
        static_cast<int>(angles.size()), kParallelTrials,
        [this, &angles, &limits](int index) { return TryVolley(angles[static_cast<std::size_t>(index)], limits); },
        BoardStanding::Lost());
    std::size_t best = 0;
    for (std::size_t index = 1; index < standings.size(); ++index) {
        if (standings[index].BetterThan(standings[best])) best = index;
    }
    choice.angle = angles[best];
    choice.tried = static_cast<int>(angles.size());
    choice.expected = standings[best];
    return choice;
}

BotResult StageBot::Play(const BotLimits& limits) {
    world.SetInputSource(&script);
    BotResult result;
    bool firedSinceAim = false;
    bool choiceDue = true;
    AimChoice choice;
    long long lastTurnFrame = 0;
    long long quietUntil = 0;
    for (;;) {
        const Game* game = Game::instance.Get();
        if (game == nullptr) return result;
        if (game->volley._GameFireState != GameFireType::None) firedSinceAim = true;
        if (game->state == Game::State::GameClear || game->state == Game::State::GameOver) {
            // The volley that ended the stage is a turn played.
            if (firedSinceAim) ++result.turns;
            result.outcome = game->state == Game::State::GameClear ? BotOutcome::Cleared : BotOutcome::Lost;
            return result;
        }
        if (result.frames >= quietUntil && WaitsForAim(*game)) {
            if (firedSinceAim) {
                ++result.turns;
                firedSinceAim = false;
                choiceDue = true;
                lastTurnFrame = result.frames;
            }
            if (result.turns >= limits.turns) {
                result.outcome = BotOutcome::TurnLimit;
                return result;
            }
            if (choiceDue) {
                choice = Choose(*game, result.turns, limits);
                choiceDue = false;
            } else {
                ++choice.attempt;
            }
            if (onAim) onAim(choice);
            Aim(*game, choice);
            quietUntil = result.frames + kDragFrames + kSettleFrames;
        }
        if (result.frames - lastTurnFrame > limits.framesPerTurn) {
            result.outcome = BotOutcome::Stalled;
            return result;
        }
        world.RunFrames(1);
        ++result.frames;
    }
}
