/*
 * Reads the running game without changing it: which bricks still have to be broken, and how many
 * board lines a height lies above the launch line.
 */
#include "tools/stagebot/BoardReading.h"

#include "ball/Volley.h"
#include "board/BoardFamily.h"
#include "board/pieces/Brick.h"
#include "core/stages/BrickType.h"
#include "platform/engine/Object.h"
#include "play/Game.h"

namespace board_reading {

bool IsToClear(const Brick& brick) { return CountsForClear(brick.brickType); }

// Looks at direct children only. The callback runs in the middle of an index loop, so it must not
// add or remove pieces.
void ForEachBreakableBrick(const Game& game, const std::function<void(const Brick&)>& visit) {
    for (const engine::Object* container : {game.board.brickContainer.Get(), game.board.wallContainer.Get()}) {
        if (container == nullptr) continue;
        for (int index = 0; index < container->ChildCount(); ++index) {
            const engine::Object* piece = container->Child(index);
            const Brick* brick = piece->GetComponent<Brick>();
            if (brick != nullptr && piece->ActiveInHierarchy() && !brick->IsDead() && IsToClear(*brick)) visit(*brick);
        }
    }
}

float LaunchLineY(const Game& game) {
    const engine::Object* floor = game.volley.ballContainer.Get();
    return floor != nullptr ? floor->WorldPosition().y : 0.0f;
}

float LineHeight(const Game& game) {
    const float line = game.board.BoardLineHeight(BoardFamily::InPlay().Cell());
    // The fallback of 1 keeps LinesAboveLaunch from dividing by zero.
    return line > 0.0f ? line : 1.0f;
}

float LinesAboveLaunch(const Game& game, float y) { return (y - LaunchLineY(game)) / LineHeight(game); }

}  // namespace board_reading
