#pragma once
// EffectPlaySound: the sound an effect or piece plays when it is shown, with the volume that the
// effect switch sets (1 on, 0 off). The sound manager plays `clip` ("Audio/<kind>") at `volume`
// each time the component becomes active while enabled.

#include <string>

#include "platform/engine/Component.h"

class EffectPlaySound : public engine::Component {
public:
    std::string clip;
    float volume = 1.0f;
};
