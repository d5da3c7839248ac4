#pragma once
// GameResultPanel: the continue offer of the game scene. Its prices, the video offer and its buttons
// are not built: opened, it shows a plain banner that says the game is over, and the first opening
// says so in the log.

#include <string_view>
#include <utility>

#include "play/screens/ContinueScreen.h"

class GameResultPanel : public ContinueScreen {
public:
    static constexpr std::string_view kName = "Panel_GameResult";
    // The offer as a new panel under `parent`.
    static GameResultPanel* Create(engine::Object& parent);

    void Open(int result, int continue_count, bool continue_ad) override;
    void SetCallback(ScreenCallback callback) override { this->callback = std::move(callback); }

    ScreenCallback callback;
    int shownContinueCount = 0;
    bool adOffered = false;
};
