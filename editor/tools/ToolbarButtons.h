#pragma once
// The toolbar's own buttons by name: the brushes, the hit-point steps and the modes. Commands of
// the file and generator groups are registered in EditorCommands instead.

#include <optional>
#include <string_view>

namespace toolbar {

// The brush picture a brush button chooses ("Finger" for "Erase").
std::optional<std::string_view> BrushPictureOf(std::string_view button);

struct StepButton {
    int plusnum;
    std::string_view label;  // shown on the selected-tool label
};
std::optional<StepButton> StepOf(std::string_view button);

enum class Mode { Copy, CopyNumber, LineCopy, Move, DeleteLine };
struct ModeButton {
    Mode mode;
    std::string_view label;
};
std::optional<ModeButton> ModeOf(std::string_view button);

// Buttons that choose nothing: "Random" and the span buttons "Btn_Brick0_1_2".."_6" (no tool places
// one brick over several cells).
bool OnlyResets(std::string_view button);

}  // namespace toolbar
