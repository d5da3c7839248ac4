// Game: the drop-in of the start rows. At a stage's start every piece of the visible rows is lifted
// above the board, and the rows fall back into place one after another, the bottom row first.

#include <array>
#include <vector>

#include "board/Brick.h"
#include "board/Item.h"
#include "core/profile/Account.h"
#include "play/Game.h"

namespace {

// One step of a falling piece per frame, in board units.
constexpr float kDropStep = 32.0f;
// A piece within this distance of its row counts as landed, so a float remainder after the last
// step cannot keep it falling.
constexpr float kLandedDistance = 0.1f;

// Ordered bottom row first, because an entry's index is also the index of the row's list in
// RowLists. Seven heights leave the eighth list without records in this layout.
constexpr std::array<int, 7> kRowHeights9{Game::check_topline_7_9, Game::check_topline_6_9, Game::check_topline_5_9,
                                          Game::check_topline_4_9, Game::check_topline_3_9, Game::check_topline_2_9,
                                          Game::check_topline_1_9};
constexpr std::array<int, 8> kRowHeights11{Game::check_topline_7_11, Game::check_topline_6_11, Game::check_topline_5_11,
                                           Game::check_topline_4_11, Game::check_topline_3_11, Game::check_topline_2_11,
                                           Game::check_topline_1_11, Game::check_topline_0_11};

// The pointers lead to the board's own vectors, so filling or clearing a list through them changes
// the board itself.
std::array<std::vector<Cstartblockanditem>*, 8> RowLists(Game& game) {
    return {&game.board.m_startblockanditem_1, &game.board.m_startblockanditem_2, &game.board.m_startblockanditem_3,
            &game.board.m_startblockanditem_4, &game.board.m_startblockanditem_5, &game.board.m_startblockanditem_6,
            &game.board.m_startblockanditem_7, &game.board.m_startblockanditem_8};
}

// The row list (0 = bottom) of a local height, or -1 when it is not exactly a start row.
template <std::size_t Rows>
int RowOf(const std::array<int, Rows>& heights, float localY) {
    for (std::size_t row = 0; row < Rows; ++row) {
        // The comparison is exact, with no tolerance: a piece even slightly off a row height gets
        // -1 and takes no part in the drop.
        if (localY == static_cast<float>(heights[row])) return static_cast<int>(row);
    }
    return -1;
}

// Advances the drop by one step per call. Row r begins once the start time has passed the first
// delay plus r times rowDelay, so row 0 waits only for the first delay and row 2 for two delays
// more. The start time is only read here.
void StepRows(Game& game, int rows, float rowDelay) {
    const auto lists = RowLists(game);
    for (int row = 0; row < rows; ++row) {
        std::vector<Cstartblockanditem>& list = *lists[static_cast<std::size_t>(row)];
        const float startTime = Game::m_startblockanditem_firstdown + static_cast<float>(row) * rowDelay;
        if (!(game.board.m_startblockanditem_starttime > startTime) || list.empty()) continue;
        // The flag is reused for each row in turn: set before the row's check, and reset by any
        // record that is still falling.
        game.board.m_startblockanditem_allaniend = true;
        for (Cstartblockanditem& record : list) {
            // Skipping landed records keeps MovePos from starting a piece's turn animation a
            // second time.
            if (record.aniend) continue;
            engine::Object* piece = record.itemdata.Get();
            // A piece gone from the board has nothing left to land.
            record.aniend = piece == nullptr || game.MovePos(piece, record.beforepos, record.blocktype);
        }
        for (const Cstartblockanditem& record : list) {
            if (!record.aniend) game.board.m_startblockanditem_allaniend = false;
        }
        // A row is dropped only as a whole. Its empty list then makes later calls skip it and lets
        // the check below end the drop.
        if (game.board.m_startblockanditem_allaniend) list.clear();
    }
    // All eight lists are checked, not only the first `rows`, so a record in a list that is not
    // stepped keeps the drop running.
    for (const std::vector<Cstartblockanditem>* list : lists) {
        if (!list->empty()) return;
    }
    game.board.m_startblockanditem_start = false;
}

}  // namespace

// Records each matching piece with its resting height, then lifts it. Records are appended; the
// lists are not cleared first.
void Game::Startblockanditem_Capture() {
    board.m_startblockanditem_start_check = true;
    // True selects the _11 row heights and drop height, false the _9 ones.
    const bool eleven = Account::Instance()->m_ingame_create9;
    const auto lists = RowLists(*this);
    const auto capture = [&](engine::Object* piece, int blocktype) {
        const engine::Vec3 local = piece->LocalPosition();
        const int row = eleven ? RowOf(kRowHeights11, local.y) : RowOf(kRowHeights9, local.y);
        if (row < 0) return;
        // The resting height must be stored with the record, since the next lines overwrite it on
        // the piece.
        lists[static_cast<std::size_t>(row)]->push_back(Cstartblockanditem{piece, local.y, blocktype, false});
        const float dropFrom = static_cast<float>(eleven ? start_block_pos_11 : start_block_pos_9);
        piece->SetLocalPosition({local.x, dropFrom, local.z});
    };
    const auto captureShown = [&](const engine::Object* container, bool fixedBoard) {
        if (container == nullptr) return;
        std::vector<engine::Object*> shown;
        for (int index = 0; index < container->ChildCount(); ++index) {
            if (container->Child(index)->ActiveSelf()) shown.push_back(container->Child(index));
        }
        for (engine::Object* piece : shown) {
            // The wall container can hold both kinds, so there the component decides; elsewhere
            // the container does. The 2 or 1 later tells MovePos which component to animate.
            const bool isItem = fixedBoard ? piece->GetComponent<Item>() != nullptr : container == board.itemContainer.Get();
            capture(piece, isItem ? 2 : 1);
        }
    };
    captureShown(board.brickContainer.Get(), false);
    captureShown(board.itemContainer.Get(), false);
    captureShown(board.wallContainer.Get(), true);
    // Set even when no piece matched; the next step then finds every list empty and resets it.
    board.m_startblockanditem_start = true;
}

// Must be paired with a capture that used the _9 heights: after an _11 capture the eighth list
// would never be stepped, and the drop would not end.
void Game::Startblockanditem_Start_9() {
    StepRows(*this, static_cast<int>(kRowHeights9.size()), m_startblockanditem_firstdown_dis_9);
}

void Game::Startblockanditem_Start_11() {
    StepRows(*this, static_cast<int>(kRowHeights11.size()), m_startblockanditem_firstdown_dis_11);
}

// Moves a piece one step toward its height and returns true once it has landed. From 70 units away
// the calls move it 32, 32 and 6; the fourth finds no distance left, starts the turn animation and
// returns true.
bool Game::MovePos(engine::Object* moveobj, float beforepos_y, int blocktype) {
    if (moveobj == nullptr) return true;
    const engine::Vec3 position = moveobj->LocalPosition();
    const engine::Vec3 target{position.x, beforepos_y, position.z};
    // Only the height differs, so the step is taken on y alone and stays exact.
    const float gap = beforepos_y - position.y;
    const float distance = gap < 0.0f ? -gap : gap;
    if (distance > kLandedDistance) {
        // Limiting the step to the remaining distance prevents overshooting the row.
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
