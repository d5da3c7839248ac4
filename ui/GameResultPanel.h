#pragma once
// GameResultPanel: the continue offer of the game scene. Its shop, its +30-carat video and its
// countdown are not built: opened, it shows the end panel (ui/StageEndBanner.h) that says the game
// is over and offers to play on for carats (with the price and the balance), by a video, or to give
// up. The answer goes once to the one-shot callback: Yes (carats), ADOk (video) or No (give up).

#include <string_view>
#include <utility>

#include "play/screens/ContinueScreen.h"

class GameResultPanel : public ContinueScreen {
public:
    static constexpr std::string_view kName = "Panel_GameResult";
    // The rewarded-ad spot of the video continue, and how long after the video closes its reward is read.
    static constexpr int kVideoSpot = 3;
    static constexpr float kRewardReadDelay = 0.01f;
    // The offer as a new panel under `parent`.
    static GameResultPanel* Create(engine::Object& parent);

    void OnFrame() override;
    void Open(int result, int continue_count, bool continue_ad) override;
    void SetCallback(ScreenCallback callback) override { this->callback = std::move(callback); }

    // The three choices, as their buttons call them.
    void OnClickResume();
    void OnClickVideo();
    void OnClickClose();

    ScreenCallback callback;
    int shownContinueCount = 0;
    bool adOffered = false;
    int price = 0;
    bool isOpen = false;
    // A video is on screen or just closed: the other choices wait for it.
    bool videoPending = false;

private:
    void Answer(MessageResult result);
    void ShowChoices();

    bool videoClosed = false;
    float sinceVideoClosed = 0.0f;
};
