// Board: the drop-in of the start rows. At a stage's start every piece of the visible rows is lifted
// above the board, and the rows fall back into place one after another, the bottom row first.

#include <array>
#include <vector>

#include "board/Board.h"
#include "board/pieces/Brick.h"
#include "board/pieces/Item.h"

namespace {

// One step of a falling piece per frame, in board units.
constexpr float kDropStep = 32.0f;
constexpr float kLandedDistance = 0.1f;

std::array<std::vector<Cstartblockanditem>*, 8> RowLists(Board& board) {
    return {&board.m_startblockanditem_1, &board.m_startblockanditem_2, &board.m_startblockanditem_3,
            &board.m_startblockanditem_4, &board.m_startblockanditem_5, &board.m_startblockanditem_6,
            &board.m_startblockanditem_7, &board.m_startblockanditem_8};
}

// The row list (0 = bottom) of a local height, or -1 when it is not exactly one of the family's
// start rows (marker lines 7, 6, ... upward).
int RowOf(const BoardFamily& family, float localY) {
    for (int row = 0; row < family.startRows; ++row) {
        if (localY == static_cast<float>(family.check_topline[static_cast<std::size_t>(7 - row)])) return row;
    }
    return -1;
}

}  // namespace

void Board::Startblockanditem_Capture() {
    m_startblockanditem_start_check = true;
    const BoardFamily& family = BoardFamily::InPlay();
    const auto lists = RowLists(*this);
    const auto capture = [&](engine::Object* piece, int blocktype) {
        const engine::Vec3 local = piece->LocalPosition();
        const int row = RowOf(family, local.y);
        if (row < 0) return;
        lists[static_cast<std::size_t>(row)]->push_back(Cstartblockanditem{piece, local.y, blocktype, false});
        const float dropFrom = static_cast<float>(family.start_block_pos);
        piece->SetLocalPosition({local.x, dropFrom, local.z});
    };
    const auto captureShown = [&](const engine::Object* container, bool fixedBoard) {
        if (container == nullptr) return;
        std::vector<engine::Object*> shown;
        for (int index = 0; index < container->ChildCount(); ++index) {
            if (container->Child(index)->ActiveSelf()) shown.push_back(container->Child(index));
        }
        for (engine::Object* piece : shown) {
            const bool isItem = fixedBoard ? piece->GetComponent<Item>() != nullptr : container == itemContainer.Get();
            capture(piece, isItem ? 2 : 1);
        }
    };
    captureShown(brickContainer.Get(), false);
    captureShown(itemContainer.Get(), false);
    captureShown(wallContainer.Get(), true);
    m_startblockanditem_start = true;
}

void Board::Startblockanditem_Start(const BoardFamily& family) {
    const auto lists = RowLists(*this);
    for (int row = 0; row < family.startRows; ++row) {
        std::vector<Cstartblockanditem>& list = *lists[static_cast<std::size_t>(row)];
        const float startTime =
            m_startblockanditem_firstdown + static_cast<float>(row) * family.m_startblockanditem_firstdown_dis;
        if (!(m_startblockanditem_starttime > startTime) || list.empty()) continue;
        m_startblockanditem_allaniend = true;
        for (Cstartblockanditem& record : list) {
            if (record.aniend) continue;
            engine::Object* piece = record.itemdata.Get();
            // A piece gone from the board has nothing left to land.
            record.aniend = piece == nullptr || MovePos(piece, record.beforepos, record.blocktype);
        }
        for (const Cstartblockanditem& record : list) {
            if (!record.aniend) m_startblockanditem_allaniend = false;
        }
        if (m_startblockanditem_allaniend) list.clear();
    }
    for (const std::vector<Cstartblockanditem>* list : lists) {
        if (!list->empty()) return;
    }
    m_startblockanditem_start = false;
}

void Board::Startblockanditem_Start_9() { Startblockanditem_Start(BoardFamily::kNine); }

void Board::Startblockanditem_Start_11() { Startblockanditem_Start(BoardFamily::kEleven); }

bool Board::MovePos(engine::Object* moveobj, float beforepos_y, int blocktype) {
    if (moveobj == nullptr) return true;
    const engine::Vec3 position = moveobj->LocalPosition();
    const engine::Vec3 target{position.x, beforepos_y, position.z};
    // Only the height differs, so the step is taken on y alone and stays exact.
    const float gap = beforepos_y - position.y;
    const float distance = gap < 0.0f ? -gap : gap;
    if (distance > kLandedDistance) {
        const float step = distance < kDropStep ? distance : kDropStep;
        moveobj->SetLocalPosition({position.x, position.y + (gap < 0.0f ? -step : step), position.z});
        return false;
    }
    moveobj->SetLocalPosition(target);
    if (blocktype == 2) {
        if (Item* item = moveobj->GetComponent<Item>()) item->StartTurnani();
    } else if (blocktype == 1) {
        if (Brick* brick = moveobj->GetComponent<Brick>()) brick->StartTurnani();
    }
    return true;
}
