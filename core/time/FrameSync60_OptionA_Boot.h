#pragma once
// The frame-rate keeper: 60 frames a second with vertical sync off, applied when it is made and again
// whenever the app comes back (focus regained or resumed), since the device may have changed it.
// A flying ball moves one fixed step a frame, so this target sets the ball speed.

#include "platform/engine/Component.h"

class FrameSync60_OptionA_Boot : public engine::Component {
public:
    static constexpr int kTargetFrameRate = 60;

    bool reapplyOnFocus = true;

    void OnCreate() override;
    void OnAppFocus(bool hasFocus) override;
    void OnAppPause(bool paused) override;

private:
    void Apply() const;
};
