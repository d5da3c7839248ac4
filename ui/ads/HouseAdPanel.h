#pragma once
// HouseAdPanel: a full-screen house ad of the game, over everything but the cover of a scene
// change. It carries the "Ad" badge, the game's picture and its invitation to play. The rewarded
// kinds count their video down (real time, so a stopped game does not stop the ad) and show their
// close button only once the video has run to its end; the others can be closed at once, and the
// app-open ad has a bar to go on to the game.
//
// The game time stands still while it is up, as a phone's game stops under a full-screen ad.
//
// It is a panel of the stack, so the back key closes it, at any time: a rewarded video closed that
// way before its end gives no reward. Closing, by any way (also when its screen goes away), calls
// the ad's onClosed once; Remove takes it away without.
//
// Tree: Sprite_Cover, Sprite_AdBadge, Button_Close, Countdown/{Sprite_Ring, Label}, Label_Name,
// Label_Tagline, Board, Button_Play, Label_Status, Button_Continue (app-open only).

#include "platform/engine/Ref.h"
#include "services/ads/desktop/HouseAdPresenter.h"
#include "ui/framework/Panel.h"

namespace engine {
class Object;
}
namespace ui {
class Label;
}

class HouseAdPanel : public Panel {
public:
    // Above the popups, the overlays and the message box (95), below the scene change's cover (100).
    static constexpr int kDepth = 98;

    // Builds the ad under `root` (a UI root) and opens it.
    static HouseAdPanel* Create(engine::Object& root, HouseAdPresenter::FullScreenAd ad);

    void OnFrame() override;
    // Closes it as the player does: onClosed runs once.
    bool Close() override;
    // Takes it away without a callback.
    void Remove();

    float SecondsLeft() const { return secondsLeft; }
    bool Finished() const { return finished; }

private:
    void Build();
    void ShowCountdown();
    void Finish();
    void OnClickPlay();
    // Takes it off the stack and the screen, and lets the game time run again.
    void TakeDown();

    HouseAdPresenter::FullScreenAd ad;
    float secondsLeft = 0.0f;
    bool finished = false;
    bool holdsPause = false;
    engine::Ref<engine::Object> closeButton;
    engine::Ref<engine::Object> countdown;
    engine::Ref<ui::Label> countdownLabel;
    engine::Ref<ui::Label> status;
};
