#pragma once
// The two copy tools. Copy takes a shown cell's whole look (picture, size, turn, label, code) and
// puts it on the next cell clicked; copy number takes only the label and the code.

#include "editor/board/EditorCell.h"
#include "editor/tools/ToolState.h"

// The first click of copy: takes the source into `tools` and holds it; false (nothing held) when
// the cell shows no picture.
bool TakeCopySource(ToolState& tools, const EditorCell& source);
// The second click of copy: the target becomes the source; the source is released.
void PasteCopy(ToolState& tools, EditorCell& target);

// The first click of copy number; false (nothing held) when the cell shows no picture, whose label
// and code stand for nothing.
bool TakeNumberSource(ToolState& tools, const EditorCell& source);
// The second click of copy number: a target that shows a picture gets the label (when its own is
// shown) and the code; an empty target stays empty. The source is released.
void PasteNumber(ToolState& tools, EditorCell& target);
