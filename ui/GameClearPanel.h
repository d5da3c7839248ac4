#pragma once
// GameClearPanel: the result screen of the game scene. Its rewards, rankings and missions are not
// built: opened, it shows the end panel (ui/StageEndBanner.h) that says how the game ended, with
// the stars and the score, and offers Next (a cleared stage), Replay and Leave. After a cleared
// stage it sends the player's progress to the ranking server a moment after it opened.

#include <string_view>
#include <utility>

#include "play/screens/ClearScreen.h"

class GameClearPanel : public ClearScreen {
public:
    static constexpr std::string_view kName = "Panel_GameClear";
    // How long the opening takes before the back key acts as Leave, and before the progress report.
    static constexpr float kOpeningSeconds = 0.5f;
    static constexpr float kProgressReportDelay = 2.8f;
    // The screen as a new panel under `parent`.
    static GameClearPanel* Create(engine::Object& parent);

    void OnFrame() override;
    void Open(int clearstar, int addstar, bool isclear, PlayMode gamemode, int clearscore, int current_stage,
              int beforecount, int addstart_before, int pluscarat) override;
    void SetCallback(ScreenCallback callback) override { this->callback = std::move(callback); }
    bool IsShopClose() override;
    bool ClearClose() override;
    void CheckAchievement() override;
    void UpdateMyRankUI() override;
    // The player's choice: reported once.
    void Answer(MessageResult result);

    // The one-shot callback (the openers may also set it directly after Open).
    ScreenCallback callback;
    // What the screen's own parts would set (tests drive them directly).
    bool shopOpen = false;
    bool popupOpen = false;
    bool sequenceAtLastStep = false;
    bool isOpen = false;

private:
    void SendProgressWhenDue();

    PlayMode mode = PlayMode::Stage;
    bool cleared = false;
    int stage = 0;
    float openFor = 0.0f;
    bool progressReportDue = false;
};
