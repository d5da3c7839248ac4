#pragma once
// SpinnerTurn: turns the loading overlays' spinner in steps on real time, so that it moves while
// the game's time stands still.

#include "platform/engine/Component.h"

class SpinnerTurn : public engine::Component {
public:
    static constexpr float kStepDegrees = 30.0f;  // one piece of the spinner picture
    static constexpr float kStepSeconds = 0.08f;

    void OnFrame() override;

private:
    float sinceStep = 0.0f;
};
