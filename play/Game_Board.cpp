// Game: placing a newly created piece on the board, and the walls' physics layer.

#include <cmath>

#include "board/WallLayer.h"
#include "play/Game.h"

namespace {

constexpr float kSameCell = 0.0001f;

int PiecesOnCell(const engine::Object* container, engine::Vec3 at) {
    if (container == nullptr) return 0;
    int count = 0;
    for (int index = 0; index < container->ChildCount(); ++index) {
        const engine::Vec3 position = container->Child(index)->WorldPosition();
        if (std::fabs(position.x - at.x) < kSameCell && std::fabs(position.y - at.y) < kSameCell) ++count;
    }
    return count;
}

}  // namespace

static engine::Vec2 LiftToFreeCell(Game& game, engine::Object* piece, float x, float y, float cellHeight) {
    if (piece == nullptr) return {x, y};
    // Each round moves the piece one cell up and the pieces are finitely many, so this ends.
    while (true) {
        const engine::Vec3 at = piece->WorldPosition();
        const int count = PiecesOnCell(game.board.brickContainer.Get(), at) + PiecesOnCell(game.board.itemContainer.Get(), at) +
                          PiecesOnCell(game.board.wallContainer.Get(), at);
        if (count < 2) return {x, y};
        y += cellHeight;
        piece->SetLocalPosition({x, y, 0.0f});
    }
}

engine::Vec2 Game::CheckCreateBlockPos(engine::Object* _brick, float _currentX, float _currentY) {
    return LiftToFreeCell(*this, _brick, _currentX, _currentY, static_cast<float>(BRICK_HEIGHT_9));
}

engine::Vec2 Game::CheckCreateBlockPos_11(engine::Object* _brick, float _currentX, float _currentY) {
    return LiftToFreeCell(*this, _brick, _currentX, _currentY, static_cast<float>(BRICK_HEIGHT_11));
}

void Game::ChangeLayer() {
    if (engine::Object* walls = board.WallsContainer.Get()) WallLayer::Apply(*walls);
}
