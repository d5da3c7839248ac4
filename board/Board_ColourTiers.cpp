// Board: recolouring the lower part of the board after it builds or moves lines.

#include <algorithm>
#include <limits>
#include <vector>

#include "board/Board.h"
#include "board/BoardContext.h"
#include "board/pieces/Brick.h"
#include "board/pieces/ColourTiers.h"

namespace {

// Children without a Brick are left out, and a missing container gives an empty list.
std::vector<Brick*> BricksOf(const engine::Object* container) {
    std::vector<Brick*> bricks;
    if (container == nullptr) return bricks;
    for (int index = 0; index < container->ChildCount(); ++index) {
        if (Brick* brick = container->Child(index)->GetComponent<Brick>()) bricks.push_back(brick);
    }
    return bricks;
}

}  // namespace

// Takes the hit-point range of the bricks up to a limit line, turns it into eight thresholds and
// recolours bricks with them.
void Board::ChangeColorBlock(bool check_, bool onlystart_, bool imgchange, bool lastblock_firstchange) {
    const std::vector<Brick*> moving = BricksOf(brickContainer.Get());
    const std::vector<Brick*> fixed = BricksOf(wallContainer.Get());

    int highestShownLine = 0;
    bool hiddenRemain = false;
    for (const engine::Object* container : {brickContainer.Get(), wallContainer.Get()}) {
        if (container == nullptr) continue;
        for (int index = 0; index < container->ChildCount(); ++index) {
            const engine::Object* child = container->Child(index);
            if (!child->ActiveSelf()) {
                // An inactive child of any kind counts as hidden, not just a brick.
                hiddenRemain = true;
            } else if (const Brick* brick = child->GetComponent<Brick>()) {
                highestShownLine = std::max(highestShownLine, static_cast<int>(brick->currentline));
            }
        }
    }

    // Once the whole stage is on show the colours stay as they are until the board changes them.
    if (context->Mode() == PlayMode::Stage && !hiddenRemain && check_ && !onlystart_) return;

    const int limit =
        ColourTiers::LimitLine(check_, highestShownLine, turncount, BoardFamily::InPlay());

    // Starting values that any brick replaces; if none is counted, both become 0 below, so these
    // extremes never reach the thresholds.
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
        // Indestructible blocks would distort the range with their hit points, so they are left
        // out here, yet they are still passed to the recolouring below.
        if (!IsIndestructible(brick->brickType)) take(brick);
    }
    if (!counted) largest = smallest = 0;

    const ColourTiers::Thresholds thresholds = ColourTiers::ThresholdsFor(smallest, largest);
    newBLOCK_1 = thresholds[0];
    newBLOCK_2 = thresholds[1];
    newBLOCK_3 = thresholds[2];
    newBLOCK_4 = thresholds[3];
    newBLOCK_5 = thresholds[4];
    newBLOCK_6 = thresholds[5];
    newBLOCK_7 = thresholds[6];
    newBLOCK_8 = thresholds[7];

    const auto recolour = [&](Brick* brick) {
        const bool chosen = lastblock_firstchange ? brick->currentline == limit : brick->currentline <= limit;
        if (!chosen) return;
        brick->ChangeBlock(newBLOCK_1, newBLOCK_2, newBLOCK_3, newBLOCK_4, newBLOCK_5, newBLOCK_6, newBLOCK_7,
                           newBLOCK_8, true, 0, imgchange);
    };
    // Runs after the range is complete, so all bricks are coloured by the same thresholds.
    for (Brick* brick : moving) recolour(brick);
    for (Brick* brick : fixed) recolour(brick);
}
