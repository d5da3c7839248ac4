// Board: the short clip that every shown piece plays after a line move.

#include <vector>

#include "board/Board.h"
#include "board/pieces/Brick.h"
#include "board/pieces/Item.h"

namespace {

std::vector<engine::Object*> ShownChildrenOf(const engine::Object* container) {
    std::vector<engine::Object*> shown;
    if (container == nullptr) return shown;
    for (int index = 0; index < container->ChildCount(); ++index) {
        engine::Object* child = container->Child(index);
        if (child->ActiveSelf()) shown.push_back(child);
    }
    return shown;
}

}  // namespace

void Board::TurnChangeAni() {
    for (engine::Object* piece : ShownChildrenOf(itemContainer.Get())) {
        if (Item* item = piece->GetComponent<Item>()) item->StartTurnani();
    }
    for (engine::Object* piece : ShownChildrenOf(brickContainer.Get())) {
        if (Brick* brick = piece->GetComponent<Brick>()) brick->StartTurnani();
    }
    // The fixed blocks stay still; the fixed turn-change kinds and the pieces held on fixed blocks
    // play the clip like the rest.
    for (engine::Object* piece : ShownChildrenOf(wallContainer.Get())) {
        if (Brick* brick = piece->GetComponent<Brick>()) {
            const int kind = ToInt(brick->brickType);
            if (kind < 11 || kind > 20) brick->StartTurnani();
        } else if (Item* item = piece->GetComponent<Item>()) {
            item->StartTurnani();
        }
    }
}
