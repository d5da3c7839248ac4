#pragma once
// A plain banner across the middle of the screen that says how the stage ended: what the result
// screen and the continue offer show of themselves, so that the end of a game is never a silent,
// frozen board.

#include <string>

namespace engine {
class Object;
}

namespace stage_end_banner {

inline constexpr const char* kClearTitle = "Stage clear!";
inline constexpr const char* kGameOverTitle = "Game over";

// Builds the banner under `panel` (once; later calls only change its texts) and shows it.
void Show(engine::Object& panel, const std::string& title, const std::string& detail);

}  // namespace stage_end_banner
