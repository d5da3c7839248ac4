#include "tools/stagebot/BoardReading.h"

#include "ball/Volley.h"
#include "board/BoardFamily.h"
#include "board/pieces/Brick.h"
#include "platform/engine/Object.h"
#include "play/Game.h"

namespace board_reading {

bool IsUnbreakable(const Brick& brick) {
    const int kind = static_cast<int>(brick.brickType);
    return (kind >= 16 && kind <= 21) || kind == 23;
}

void ForEachBreakableBrick(const Game& game, const std::function<void(const Brick&)>& visit) {
    for (const engine::Object* container : {game.board.brickContainer.Get(), game.board.wallContainer.Get()}) {
        if (container == nullptr) continue;
        for (int index = 0; index < container->ChildCount(); ++index) {
            const engine::Object* piece = container->Child(index);
            const Brick* brick = piece->GetComponent<Brick>();
            if (brick != nullptr && piece->ActiveInHierarchy() && !brick->IsDead() && !IsUnbreakable(*brick)) visit(*brick);
        }
    }
}

float LinesAboveLaunch(const Game& game, float y) {
    const engine::Object* floor = game.volley.ballContainer.Get();
    const float line = game.board.BoardLineHeight(BoardFamily::InPlay().Cell());
    if (floor == nullptr || !(line > 0.0f)) return 0.0f;
    return (y - floor->WorldPosition().y) / line;
}

}  // namespace board_reading
