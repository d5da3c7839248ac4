#pragma once
// The tool state of the editor's toolbar: which brush, step or mode a cell click applies.

#include <string>

struct ToolState {
    std::string SelectedItem;  // the brush picture; empty for the empty brush
    bool isselecteditem = false;
    int plusnum = 1;
    bool isselectedplusnum = false;
    bool isrotate = false;
    bool iscopy = false;
    bool iscopy_num = false;
    bool iscopyclick = false;
    int ismoveline = 0;
    int ismoveBlock = 0;
    std::string moveline_before;
    bool isdeleteline = false;
};
