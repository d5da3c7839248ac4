#pragma once
// Grid: lays out its active children in cells, row after row (or column after column), in the
// order of the children. Reposition runs when the grid begins and whenever asked.

#include "platform/engine/Component.h"

namespace ui {

enum class Arrangement { Horizontal, Vertical };

class Grid : public engine::Component {
public:
    Arrangement arrangement = Arrangement::Horizontal;
    float cellWidth = 200.0f;
    float cellHeight = 200.0f;
    // Cells per row (horizontal) or per column (vertical); 0: all in one line.
    int maxPerLine = 0;
    // Inactive children take no cell.
    bool hideInactive = true;
    // Centre the cells on the grid's position instead of starting there.
    bool centered = false;

    void Reposition();
    void OnBegin() override { Reposition(); }
};

}  // namespace ui
