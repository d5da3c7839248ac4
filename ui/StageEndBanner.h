#pragma once
// The end panel of a stage: a cream card over the dimmed board that says how the stage ended, with
// an optional row of stars, a note and the player's choices. What the result screen and the
// continue offer show of themselves, so that the end of a game is never a silent, frozen board.

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Object;
}

namespace stage_end_banner {

inline constexpr const char* kClearTitle = "Stage clear!";
inline constexpr const char* kGameOverTitle = "Game over";

// One choice of the card: `name` is its object's name ("Button_Next"), `sprite` its raised face.
struct Choice {
    std::string name;
    std::string sprite;
    std::string caption;
    std::function<void()> onClick;
    bool enabled = true;
};

// Builds the card under `panel` (once; later calls only change its texts) and shows it. The card
// is the object "Banner"; its lines are "Banner/Title" and "Banner/Detail".
void Show(engine::Object& panel, const std::string& title, const std::string& detail);
// Stars reached out of three on the card ("Banner/Stars/Star1".."Star3"); a negative count hides them.
void SetStars(engine::Object& panel, int stars);
// A smaller line under the detail ("Banner/Note"); empty hides it.
void SetNote(engine::Object& panel, const std::string& note);
// The choices, one under the other from the top ("Banner/Button_..."); a choice not listed is hidden.
void SetChoices(engine::Object& panel, const std::vector<Choice>& choices);

}  // namespace stage_end_banner
