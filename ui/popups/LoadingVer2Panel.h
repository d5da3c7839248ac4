#pragma once
// LoadingVer2Panel ("Prefab/UI/loading_ver2"): the overlay over an interstitial ad's start. It opens
// almost invisible and, after a second of game time, dims the screen and shows its spinner; opened
// while the game's time stands still (over the pause menu) it stays faint. It has no tweens, so it
// hides at once when closed; the back key closes it like any popup. It counts among the open
// overlays (LoadingOverlayCount) while open.

#include "ui/framework/Panel.h"

namespace ui {
class Sprite;
}

class LoadingVer2Panel : public Panel {
public:
    static constexpr std::string_view kTemplate = "loading_ver2";
    static constexpr float kFaintAlpha = 1.0f / 255.0f;
    static constexpr float kDimAlpha = 170.0f / 255.0f;
    static constexpr float kSpinnerDelay = 1.0f;

    void OnCreate() override;
    void OnBegin() override {}
    void OnFrame() override;
    bool Open() override;
    bool Close() override;

    ui::Sprite* m_bg = nullptr;  // the full-screen cover; may be absent
    engine::Object* m_img = nullptr;
    float m_checktime = 0.0f;
};
