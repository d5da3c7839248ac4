#pragma once
// GamePausePanel: the pause menu of the game scene, a plain card with the stage label and three
// buttons: play on, the stage from its start, and home. Open stops the game time; Close resumes it
// and hands the menu's answer to the one-shot callback. A menu torn down while open (the scene went
// away under it) resumes the time all the same. Its own pages (the sound and pass toggles, the help
// pages, the restart and home confirmations) are not built: each says so in the log the first time
// it is reached.

#include <string>

#include "play/screens/PauseScreen.h"

class GamePausePanel : public PauseScreen {
public:
    static constexpr std::string_view kName = "Panel_GamePause";
    static constexpr const char* kTitle = "Paused";

    void Open(int stagenum, PlayMode gamemode) override;
    void SetCallback(ScreenCallback callback) override;
    bool Close() override;
    void PreSetting(int stagenum, PlayMode gamemode) override;
    bool HelpClose() override;
    bool SmallPopupClose() override;
    bool IsOpen() const override { return open; }
    void OnTeardown() override;

    // The card's buttons ("Banner/Button_Resume", "Banner/Button_Restart", "Banner/Button_Home").
    void OnClickResume();
    void OnClickRestart();
    void OnClickHome();

    // What the panel's own pages would set (tests drive them directly).
    bool helpOpen = false;
    bool smallPopupOpen = false;
    MessageResult result = MessageResult::Yes;
    int shownStage = 0;
    // The card's stage line: the stage word and the number in stage mode, empty in the others.
    std::string stageLabel;

private:
    void ShowCard();
    // Leaves with `outcome`: the black cover comes up first and the scene change goes on behind it.
    void Leave(MessageResult outcome);

    ScreenCallback onResult;
    bool open = false;
};
