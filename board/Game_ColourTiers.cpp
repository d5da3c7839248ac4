// Game: recolouring the lower part of the board after it builds or moves lines.

#include <algorithm>
#include <limits>
#include <vector>

#include "board/Brick.h"
#include "board/ColourTiers.h"
#include "core/profile/Account.h"
#include "play/Game.h"

namespace {

// Children without a Brick are skipped and a null container gives an empty list. Hidden bricks are
// kept, so they can count towards the HP range and be recoloured too.
std::vector<Brick*> BricksOf(const engine::Object* container) {
    std::vector<Brick*> bricks;
    if (container == nullptr) return bricks;
    for (int index = 0; index < container->ChildCount(); ++index) {
        if (Brick* brick = container->Child(index)->GetComponent<Brick>()) bricks.push_back(brick);
    }
    return bricks;
}

}  // namespace

// Works in three passes: find the highest shown line, take the HP range of the bricks up to the
// limit line, then hand the thresholds made from that range to each chosen brick.
void Game::ChangeColorBlock(bool check_, bool onlystart_, bool imgchange, bool lastblock_firstchange) {
    const std::vector<Brick*> moving = BricksOf(board.brickContainer.Get());
    const std::vector<Brick*> fixed = BricksOf(board.wallContainer.Get());

    int highestShownLine = 0;
    bool hiddenRemain = false;
    for (const engine::Object* container : {board.brickContainer.Get(), board.wallContainer.Get()}) {
        if (container == nullptr) continue;
        for (int index = 0; index < container->ChildCount(); ++index) {
            const engine::Object* child = container->Child(index);
            // A hidden child of any kind sets the flag, even one without a Brick. Only shown
            // bricks raise the highest line, which stays 0 when there are none.
            if (!child->ActiveSelf()) {
                hiddenRemain = true;
            } else if (const Brick* brick = child->GetComponent<Brick>()) {
                highestShownLine = std::max(highestShownLine, static_cast<int>(brick->currentline));
            }
        }
    }

    // Once the whole stage is on show the colours stay as they are until the board changes them.
    if (_gamemode == PlayMode::Stage && !hiddenRemain && check_ && !onlystart_) return;

    const int limit =
        ColourTiers::LimitLine(check_, highestShownLine, board.turncount, Account::Instance()->m_ingame_create9);

    // The extremes start reversed so that the first counted brick sets both: HP 12, 5 and 40 give
    // smallest 5 and largest 40.
    int largest = std::numeric_limits<int>::min();
    int smallest = std::numeric_limits<int>::max();
    bool counted = false;
    const auto take = [&](const Brick* brick) {
        if (brick->currentline > limit) return;
        largest = std::max(largest, brick->GetHP());
        smallest = std::min(smallest, brick->GetHP());
        counted = true;
    };
    for (const Brick* brick : moving) take(brick);
    for (const Brick* brick : fixed) {
        // Indestructible bricks stay out of the HP range, yet the recolour pass below still
        // reaches them.
        if (!IsIndestructible(brick->brickType)) take(brick);
    }
    // With no brick counted, the reversed start values would otherwise reach ThresholdsFor.
    if (!counted) largest = smallest = 0;

    const ColourTiers::Thresholds thresholds = ColourTiers::ThresholdsFor(smallest, largest);
    // Stored before the recolour pass, because the lambda below reads these fields.
    board.newBLOCK_1 = thresholds[0];
    board.newBLOCK_2 = thresholds[1];
    board.newBLOCK_3 = thresholds[2];
    board.newBLOCK_4 = thresholds[3];
    board.newBLOCK_5 = thresholds[4];
    board.newBLOCK_6 = thresholds[5];
    board.newBLOCK_7 = thresholds[6];
    board.newBLOCK_8 = thresholds[7];

    const auto recolour = [&](Brick* brick) {
        const bool chosen = lastblock_firstchange ? brick->currentline == limit : brick->currentline <= limit;
        if (!chosen) return;
        brick->ChangeBlock(board.newBLOCK_1, board.newBLOCK_2, board.newBLOCK_3, board.newBLOCK_4, board.newBLOCK_5, board.newBLOCK_6, board.newBLOCK_7,
                           board.newBLOCK_8, true, 0, imgchange);
    };
    for (Brick* brick : moving) recolour(brick);
    for (Brick* brick : fixed) recolour(brick);
}
