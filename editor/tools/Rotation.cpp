/*
 * Changes a cell's turn or its picture, never both. A triangle is handled first through its turn;
 * other pictures are looked up in the bomb cycle and then in the line-damage cycle, and one found
 * in neither leaves the cell unchanged.
 */
#include "editor/tools/Rotation.h"

#include <array>
#include <string_view>

#include "editor/tools/Brush.h"

namespace {

// Each picture steps to the next one, the last back to the first.
constexpr std::array<std::string_view, 4> kBombCycle = {"brick_item_A_3", "brick_item_A_2", "brick_item_A_4",
                                                        "brick_item_A_5"};
constexpr std::array<std::string_view, 4> kLineDamageCycle = {"brick_item_B_3", "brick_item_B_2",
                                                              "brick_item_B_5", "brick_item_B_4"};

bool StepOn(std::string& picture, const std::array<std::string_view, 4>& cycle) {
    for (std::size_t index = 0; index < cycle.size(); ++index) {
        if (cycle[index] == picture) {
            // The remainder wraps the end to the start: "brick_item_A_5" at index 3 gives (3 + 1)
            // % 4 = 0, which is "brick_item_A_3".
            picture = std::string(cycle[(index + 1) % cycle.size()]);
            return true;
        }
    }
    return false;
}

}  // namespace

void RotateCell(EditorCell& cell) {
    if (IsTrianglePicture(cell.picture)) {
        // An irregular turn has no successor and is kept.
        cell.turn = NextTriangleTurn(cell.turn).value_or(cell.turn);
        return;
    }
    if (StepOn(cell.picture, kBombCycle)) return;
    StepOn(cell.picture, kLineDamageCycle);
}
