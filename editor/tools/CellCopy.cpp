/*
 * Carries a cell's look or its label and code from one click to the next through the ToolState
 * that all four public functions share. A Take function refuses a cell with no shown picture,
 * otherwise fills the copy fields and sets iscopyclick; the matching Paste function writes them to
 * the target and clears the flag. Both tools share the label and code fields, so a new take by
 * either replaces them.
 */
#include "editor/tools/CellCopy.h"

#include <charconv>

#include "editor/tools/Brush.h"

namespace {

// The whole text must be a number that fits an int: "12" gives 12, while "12a", an empty label or
// an overflowing one gives 0.
int LabelNumber(const std::string& text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// The turn as the copy keeps it: 2 for 0 degrees, 3 for 270, 4 for 180, 5 for 90.
int RotationCode(int turn, int previous) {
    // A turn that is not one of the four quarter turns leaves the code of the earlier copy in
    // place.
    switch (turn) {
        case 0:
            return 2;
        case 270:
            return 3;
        case 180:
            return 4;
        case 90:
            return 5;
        default:
            return previous;
    }
}

int TurnOfRotationCode(int code) {
    switch (code) {
        case 3:
            return 270;
        case 4:
            return 180;
        case 5:
            return 90;
        default:
            return 0;
    }
}

void TakeLabel(ToolState& tools, const EditorCell& source) {
    tools.copynum_on = source.labelShown;
    tools.copynum = LabelNumber(source.label);
    tools.copycolor = source.labelGreen;
    tools.copytype = source.code;
}

void PutLabel(const ToolState& tools, EditorCell& target) {
    // A hidden source label hides the target's too, but leaves its text and colour as they were.
    target.labelShown = tools.copynum_on;
    if (tools.copynum_on) {
        target.label = std::to_string(tools.copynum);
        target.labelGreen = tools.copycolor;
    }
}

}  // namespace

bool TakeCopySource(ToolState& tools, const EditorCell& source) {
    if (!source.pictureShown) return false;
    tools.copy_sptname = source.picture;
    TakeLabel(tools, source);
    tools.copy_width = source.width;
    tools.copy_height = source.height;
    tools.copy_triangle_rotation = RotationCode(source.turn, tools.copy_triangle_rotation);
    tools.iscopyclick = true;
    return true;
}

void PasteCopy(ToolState& tools, EditorCell& target) {
    target.pictureShown = true;
    target.picture = tools.copy_sptname;
    target.width = tools.copy_width;
    target.height = tools.copy_height;
    PutLabel(tools, target);
    target.code = tools.copytype;
    // Other pictures are set upright, even when the source cell had a turn.
    target.turn = IsTrianglePicture(target.picture) ? TurnOfRotationCode(tools.copy_triangle_rotation) : 0;
    tools.iscopyclick = false;
}

bool TakeNumberSource(ToolState& tools, const EditorCell& source) {
    if (!source.pictureShown) return false;
    TakeLabel(tools, source);
    tools.iscopyclick = true;
    return true;
}

void PasteNumber(ToolState& tools, EditorCell& target) {
    // Cleared before the early return, so a click on an empty cell also ends the copy.
    tools.iscopyclick = false;
    // An empty cell given a brick's code would come back as a brick at the generator's redraw.
    if (!target.pictureShown) return;
    if (target.labelShown) PutLabel(tools, target);
    target.code = tools.copytype;
}
