// Board: placing a newly created piece on the board, the walls' physics layer, and the effects of
// the turn going back to their pools.

#include <cmath>
#include <vector>

#include "board/Board.h"
#include "board/effects/BrickMissilePlusManager.h"
#include "board/effects/Item_Get.h"
#include "board/effects/NonVisualEffect.h"
#include "board/effects/NonVisualEffect_Effect_Item.h"
#include "board/effects/VisualEffect.h"
#include "board/effects/VisualEffect_Effect_Item.h"
#include "board/pieces/WallLayer.h"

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

template <typename T>
void DestroyEach(std::vector<PooledRef<T>>& list) {
    // An entry whose piece already went back to its pool is skipped; the list starts afresh.
    std::vector<PooledRef<T>> taken;
    taken.swap(list);
    for (PooledRef<T>& entry : taken) {
        if (T* piece = entry.Get()) piece->Destroy();
    }
}

}  // namespace

engine::Vec2 Board::CheckCreateBlockPos(const BoardFamily& family, engine::Object* _brick, float _currentX,
                                        float _currentY) {
    engine::Object* piece = _brick;
    float x = _currentX;
    float y = _currentY;
    const float cellHeight = family.Cell();
    if (piece == nullptr) return {x, y};
    // Each round moves the piece one cell up and the pieces are finitely many, so this ends.
    while (true) {
        const engine::Vec3 at = piece->WorldPosition();
        const int count = PiecesOnCell(brickContainer.Get(), at) + PiecesOnCell(itemContainer.Get(), at) +
                          PiecesOnCell(wallContainer.Get(), at);
        if (count < 2) return {x, y};
        y += cellHeight;
        piece->SetLocalPosition({x, y, 0.0f});
    }
}

engine::Vec2 Board::CheckCreateBlockPos(engine::Object* _brick, float _currentX, float _currentY) {
    return CheckCreateBlockPos(BoardFamily::kNine, _brick, _currentX, _currentY);
}

engine::Vec2 Board::CheckCreateBlockPos_11(engine::Object* _brick, float _currentX, float _currentY) {
    return CheckCreateBlockPos(BoardFamily::kEleven, _brick, _currentX, _currentY);
}

void Board::ChangeLayer() {
    if (engine::Object* walls = WallsContainer.Get()) WallLayer::Apply(*walls);
}

void Board::ReleaseObj_Effect() {
    DestroyEach(m_thisturn_useeffect);
    DestroyEach(m_thisturn_useeffect2);
    DestroyEach(m_thisturn_useeffect3);
    DestroyEach(m_thisturn_useeffect4);
    DestroyEach(m_thisturn_useeffect5);
    DestroyEach(m_thisturn_useeffect6);
}
