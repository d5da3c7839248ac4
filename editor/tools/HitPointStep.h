#pragma once
// The hit-point steps of the toolbar: add or take away a number, double, halve or multiply by 1.7.
// Results stay within 1..INT32_MAX.

#include "editor/board/EditorCell.h"

namespace hit_point_step {
constexpr int kDouble = 10000;
constexpr int kHalve = 10001;
constexpr int kTimesOnePointSeven = 10700;
}  // namespace hit_point_step

// Applies `plusnum` (+1, +5, +10, +25, -1, -5, -10 or one of the codes above) to a cell whose label
// is shown and whose picture carries hit points; any other cell is left alone. The code never changes.
void ApplyHitPointStep(EditorCell& cell, int plusnum);
