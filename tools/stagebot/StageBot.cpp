#include "tools/stagebot/StageBot.h"

#include "ball/Volley.h"
#include "board/pieces/Brick.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Object.h"
#include "play/Game.h"

namespace {

// Frames a drag takes, and the frames after it before the bot looks again: the aim's release and
// the volley's start take a few frames, and a drag that fired nothing is seen as such after them.
constexpr int kDragFrames = 5;
constexpr int kSettleFrames = 60;
// Each further drag of one turn lands this much further aside, right and left in turn.
constexpr float kAsideStep = 40.0f;

float AsideOf(int attempt) {
    const float step = kAsideStep * static_cast<float>((attempt + 1) / 2);
    return attempt % 2 == 1 ? step : -step;
}

// The fixed kinds that no ball breaks.
bool IsUnbreakableKind(int kind) { return (kind >= 16 && kind <= 21) || kind == 23; }

// The lowest shown brick a ball can break: on the moving board, or held on a fixed block (a stage
// whose last bricks hang on fixed blocks never moves them down).
const engine::Object* LowestActiveBrick(const Game& game) {
    const engine::Object* lowest = nullptr;
    const auto consider = [&lowest](const engine::Object* brick) {
        if (!brick->ActiveInHierarchy()) return;
        if (lowest == nullptr || brick->WorldPosition().y < lowest->WorldPosition().y) lowest = brick;
    };
    if (const engine::Object* bricks = game.board.brickContainer.Get()) {
        for (int index = 0; index < bricks->ChildCount(); ++index) consider(bricks->Child(index));
    }
    if (const engine::Object* held = game.board.wallContainer.Get()) {
        for (int index = 0; index < held->ChildCount(); ++index) {
            const Brick* brick = held->Child(index)->GetComponent<Brick>();
            if (brick != nullptr && !IsUnbreakableKind(static_cast<int>(brick->brickType))) consider(held->Child(index));
        }
    }
    return lowest;
}

}  // namespace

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
    const engine::Camera* camera = game.uiCamera.Get();
    const math::Vec2 screen = camera != nullptr ? camera->WorldToScreen({at.x, at.y})
                                                : math::Vec2{360.0f + at.x * 640.0f, 640.0f + at.y * 640.0f};
    return {screen.x + aside, screen.y};
}

void StageBot::Aim(const Game& game, int attempt) {
    const long long now = static_cast<long long>(world.GetClock().FrameCount());
    script.Drag(now + 1, now + 1 + kDragFrames, kDragStart, AimPoint(game, AsideOf(attempt)));
}

BotResult StageBot::Play(const BotLimits& limits) {
    world.SetInputSource(&script);
    BotResult result;
    bool firedSinceAim = false;
    int attempts = 0;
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
                attempts = 0;
                lastTurnFrame = result.frames;
            }
            if (result.turns >= limits.turns) {
                result.outcome = BotOutcome::TurnLimit;
                return result;
            }
            Aim(*game, attempts++);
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
