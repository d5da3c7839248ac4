#pragma once
// AchieveMentPanel ("Panel_dailymission"): the missions popup with its two tabs, the daily missions
// and the achievements, each row with its progress and its claim. The lobby and the result screen
// each make it once (Create) and open it again; closing it always reports Yes.

#include <string_view>

#include "ui/framework/Panel.h"

namespace engine {
class Object;
}

class AchieveMentPanel : public ResultPanel {
public:
    static constexpr std::string_view kName = "Panel_dailymission";
    // The panel, made under `parent` (hidden until opened).
    static AchieveMentPanel* Create(engine::Object& parent);

    using ResultPanel::Open;
    // Opens on a tab: 1 the daily tab (the achievements when only they can be claimed), 2 the
    // achievements; both tabs are filled afresh from the profile.
    void Open(int togglevalue);
};
