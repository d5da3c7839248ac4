#pragma once
// The tool state of the editor's toolbar: which brush, step or mode a cell click applies, and the
// source a two-click tool holds between its clicks.

#include <string>

struct ToolState {
    std::string SelectedItem;     // the brush picture: "Finger" for the eraser, empty when none is chosen
    bool isselecteditem = false;  // brush mode
    int plusnum = 1;              // the hit-point step (see HitPointStep.h)
    bool isselectedplusnum = false;
    bool isrotate = false;
    bool iscopy = false;
    bool iscopy_num = false;
    bool iscopyclick = false;     // a copy or copy-number source is held; the next click is the target
    int ismoveline = 0;           // line copy: 0 off, 1 waiting for the source line, 2 for the target
    int ismoveBlock = 0;          // move: 0 off, 1 waiting for the first cell, 2 for the second
    std::string moveline_before;  // the cell clicked first in line copy or move
    bool isdeleteline = false;

    // The copy source, taken at the first click of copy or copy number.
    std::string copy_sptname;
    bool copynum_on = false;  // the source's label was shown
    int copynum = 1;
    bool copycolor = false;  // the source's label was green (doubled hit points)
    int copytype = 0;        // the source's cell code
    float copy_width = 0.0f;
    float copy_height = 0.0f;
    int copy_triangle_rotation = 2;  // the source's turn: 2 for 0 degrees, 3 for 270, 4 for 180, 5 for 90
};
