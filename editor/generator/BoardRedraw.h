#pragma once
// ReSetCurrentScreen: the redraw a deal pass starts with. It records every cell of the stage's
// lines, clears the board, and draws the records back from their cell codes, turning the pass's
// own kind into empty cells. Label texts survive it, and so do the turns of every triangle, fixed
// ones included (a fixed triangle drawn back at turn 0 would be saved as another kind).

#include <string>
#include <vector>

#include "editor/board/EditorBoard.h"

struct ChangeBlockData {
    int xpos = 0;  // column
    int ypos = 0;  // line
    float rotate_z = 0.0f;
    int blocktype = cell_code::kEmpty;
    int blocktype_inner = 0;  // triangle sub-kind, or the number of a bomb or item picture
    std::string blockhp;
    bool blockhpGreen = false;  // the label colour: green or white
    std::string picture;        // keeps the doubled look of plain bricks and triangles
};

// Fills `records` (walk order) and returns the number of empty cells after the redraw (`Blank`).
int ReSetCurrentScreen(EditorBoard& board, int lineCount, std::vector<ChangeBlockData>& records, int nohavetype);
