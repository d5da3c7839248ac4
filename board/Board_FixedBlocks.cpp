// Board: fixed blocks hold the column standing on them. Before the board moves a line, every piece
// that stands directly on a piece of the fixed board (a fixed block, or a piece already held) moves
// into the fixed board for the move; the next turn gives it back to its own container.

#include <algorithm>
#include <cmath>
#include <vector>

#include "board/Board.h"
#include "board/BoardContext.h"
#include "board/pieces/Brick.h"
#include "board/pieces/Item.h"

namespace {

// Rows are matched on heights cut to thousandths, within this much.
constexpr double kSameRow = 0.02;
// Pieces of one column may differ by rounding in their world x.
constexpr float kSameColumn = 1e-4f;
// A piece one line above another stands on it when the gap is one line within this much.
constexpr float kLineGapTolerance = 0.01f;

double CutToThousandths(double value) { return std::trunc(value * 1000.0) / 1000.0; }

void AppendChildren(const engine::Object* container, std::vector<engine::Object*>& into) {
    if (container == nullptr) return;
    for (int index = 0; index < container->ChildCount(); ++index) into.push_back(container->Child(index));
}

}  // namespace

engine::Routine Board::ChangeBlock_() {
    const engine::Object* lowest = GetBlockChildFirst2(false);
    const engine::Object* highest = GetBlockChildFirst2(true);
    engine::Object* fixedBoard = wallContainer.Get();
    const float movetick_y = context->LineTick();
    if (lowest != nullptr && highest != nullptr && fixedBoard != nullptr &&
        lowest->WorldPosition().y < highest->WorldPosition().y) {
        const float topY = highest->WorldPosition().y;
        // Bottom row first: a piece held in one row is part of the fixed board for the row above.
        for (float rowY = lowest->WorldPosition().y; rowY < topY; rowY += movetick_y) {
            std::vector<engine::Object*> wallblocklist;
            for (int index = 0; index < fixedBoard->ChildCount(); ++index) {
                engine::Object* piece = fixedBoard->Child(index);
                const double gap = CutToThousandths(piece->WorldPosition().y) - CutToThousandths(rowY);
                if (std::fabs(gap) <= kSameRow) wallblocklist.push_back(piece);
            }
            std::stable_sort(wallblocklist.begin(), wallblocklist.end(), [](const auto* a, const auto* b) {
                return a->WorldPosition().x < b->WorldPosition().x;
            });
            for (const engine::Object* base : wallblocklist) {
                const engine::Vec3 basePosition = base->WorldPosition();
                std::vector<engine::Object*> candidates;
                AppendChildren(brickContainer.Get(), candidates);
                AppendChildren(itemContainer.Get(), candidates);
                std::vector<engine::Object*> selectblock;
                for (engine::Object* piece : candidates) {
                    if (std::fabs(piece->WorldPosition().x - basePosition.x) <= kSameColumn) selectblock.push_back(piece);
                }
                std::stable_sort(selectblock.begin(), selectblock.end(), [](const auto* a, const auto* b) {
                    return a->WorldPosition().y < b->WorldPosition().y;
                });
                for (engine::Object* piece : selectblock) {
                    const float gap = piece->WorldPosition().y - basePosition.y;
                    if (gap >= 0.0f && gap > movetick_y - kLineGapTolerance && gap < movetick_y + kLineGapTolerance) {
                        piece->SetParent(fixedBoard, true);
                    }
                }
            }
            if (movetick_y <= 0.0f) break;  // no line height yet: one row is all there is to do
        }
    }
    co_await engine::Wait::NextFrame();
}

float Board::BoardLineHeight(float cellHeight) const {
    const engine::Object* container = brickContainer.Get();
    if (container == nullptr) return 0.0f;
    return container->TransformPoint({0.0f, cellHeight, 0.0f}).y - container->TransformPoint({0.0f, 0.0f, 0.0f}).y;
}

void Board::ReturnHeldPieces() {
    engine::Object* fixedBoard = wallContainer.Get();
    if (fixedBoard == nullptr) return;
    std::vector<engine::Object*> walltobrickllist;
    for (int index = 0; index < fixedBoard->ChildCount(); ++index) {
        engine::Object* piece = fixedBoard->Child(index);
        const Brick* brick = piece->GetComponent<Brick>();
        if ((brick != nullptr && !IsFixedBlock(brick->brickType)) || piece->GetComponent<Item>() != nullptr) {
            walltobrickllist.push_back(piece);
        }
    }
    // They kept their world position while the board moved: each is now one line higher on it.
    for (engine::Object* piece : walltobrickllist) {
        engine::Object* home = piece->GetComponent<Brick>() != nullptr ? brickContainer.Get() : itemContainer.Get();
        if (home != nullptr) piece->SetParent(home, true);
    }
}
