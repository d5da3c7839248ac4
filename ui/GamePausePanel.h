#pragma once
// GamePausePanel: the pause menu of the game scene. Open stops the game time and Close resumes it
// and hands the menu's answer to the one-shot callback. Its own pages (sound and pass toggles, the
// help pages, the restart and home confirmations) are not built: the back key closes it with Yes,
// and each part says so in the log the first time it is reached.

#include "play/screens/PauseScreen.h"

class GamePausePanel : public PauseScreen {
public:
    static constexpr std::string_view kName = "Panel_GamePause";

    void Open(int stagenum, PlayMode gamemode) override;
    void SetCallback(ScreenCallback callback) override;
    bool Close() override;
    void PreSetting(int stagenum, PlayMode gamemode) override;
    bool HelpClose() override;
    bool SmallPopupClose() override;
    bool IsOpen() const override { return open; }

    // What the panel's own buttons would set (tests drive them directly).
    bool helpOpen = false;
    bool smallPopupOpen = false;
    MessageResult result = MessageResult::Yes;
    int shownStage = 0;

private:
    ScreenCallback onResult;
    bool open = false;
};
