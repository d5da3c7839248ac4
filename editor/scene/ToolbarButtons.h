#pragma once
// The editor's toolbar: its groups of buttons, each by the name the tool dispatcher knows it by,
// with the caption a designer reads and, for brushes and items, the picture they paint.
//
// Left out: "Btn_Brick71".."73" (their pictures are saved as empty cells) and the five span
// buttons "Btn_Brick0_1_2".."_6" (no tool places one brick over several cells).

#include <span>
#include <string_view>

struct ToolbarButton {
    std::string_view name;     // the object's name and what NewMapTool::onBtnEvent_Make is given
    std::string_view caption;
    std::string_view picture;  // empty: a caption only
};

struct ToolbarGroup {
    std::string_view name;   // the group's object under the toolbar
    std::string_view title;
    std::span<const ToolbarButton> buttons;
};

namespace toolbar {

// The one button the scene itself handles: it clears the lines above 10 and keeps lines 1 to 10.
constexpr std::string_view kClearUpperLines = "ClearMap2";

// Every group, top to bottom: brushes, items, steps, modes, commands, file, generator.
std::span<const ToolbarGroup> Groups();

}  // namespace toolbar
