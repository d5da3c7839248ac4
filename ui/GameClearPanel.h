#pragma once
// GameClearPanel: the result screen of the game scene. Its stars, rewards, rankings and buttons are
// not built: opened, it shows a plain banner that says whether the stage was cleared, and each part
// says so in the log the first time it is reached.

#include <string_view>
#include <utility>

#include "play/screens/ClearScreen.h"

class GameClearPanel : public ClearScreen {
public:
    static constexpr std::string_view kName = "Panel_GameClear";
    // The screen as a new panel under `parent`.
    static GameClearPanel* Create(engine::Object& parent);

    void Open(int clearstar, int addstar, bool isclear, PlayMode gamemode, int clearscore, int current_stage,
              int beforecount, int addstart_before, int pluscarat) override;
    void SetCallback(ScreenCallback callback) override { this->callback = std::move(callback); }
    bool IsShopClose() override;
    bool ClearClose() override;
    void CheckAchievement() override;
    void UpdateMyRankUI() override;

    // The one-shot callback (the openers may also set it directly after Open).
    ScreenCallback callback;
    // What the screen's own parts would set (tests drive them directly).
    bool shopOpen = false;
    bool popupOpen = false;
    bool sequenceAtLastStep = false;
    bool isOpen = false;
};
