/*
 * Places the children that take a cell at multiples of the cell size, keeping their order and
 * their z. An optional shift moves the whole block so that its middle falls on the grid's own
 * position.
 */
#include "platform/ui/Grid.h"

#include <algorithm>
#include <vector>

#include "platform/engine/Object.h"

namespace ui {

void Grid::Reposition() {
    engine::Object& object = Transform();
    std::vector<engine::Object*> cells;
    for (int index = 0; index < object.ChildCount(); ++index) {
        engine::Object* child = object.Child(index);
        if (hideInactive && !child->ActiveSelf()) continue;
        cells.push_back(child);
    }
    const int count = static_cast<int>(cells.size());
    const int perLine = maxPerLine > 0 ? maxPerLine : std::max(1, count);
    // Rounds up, so a partly filled line counts: 5 cells at 2 per line give (5 + 1) / 2 = 3 lines.
    const int lines = count == 0 ? 0 : (count + perLine - 1) / perLine;
    const int alongLine = std::min(perLine, count);
    float shiftX = 0.0f;
    float shiftY = 0.0f;
    if (centered && count > 0) {
        const int columns = arrangement == Arrangement::Horizontal ? alongLine : lines;
        const int rows = arrangement == Arrangement::Horizontal ? lines : alongLine;
        // Spans run between cell centres: 3 columns of 200 shift by -200 and land at -200, 0 and
        // 200. A short last line is not centred by itself.
        shiftX = -static_cast<float>(columns - 1) * cellWidth * 0.5f;
        shiftY = static_cast<float>(rows - 1) * cellHeight * 0.5f;
    }
    for (int index = 0; index < count; ++index) {
        const int along = index % perLine;
        const int line = index / perLine;
        const int column = arrangement == Arrangement::Horizontal ? along : line;
        const int row = arrangement == Arrangement::Horizontal ? line : along;
        const engine::Vec3 previous = cells[static_cast<std::size_t>(index)]->LocalPosition();
        // Rows go downwards, as lists read.
        cells[static_cast<std::size_t>(index)]->SetLocalPosition(
            {shiftX + static_cast<float>(column) * cellWidth, shiftY - static_cast<float>(row) * cellHeight, previous.z});
    }
}

}  // namespace ui
