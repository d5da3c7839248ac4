#pragma once
// VisualEffect: a pooled particle effect (thunder, plus balls, turn cancel, the result screen's
// stars). It measures its length once when its clone is made: the longest delay + duration +
// lifetime of its particle systems, at least 0.1 s; a looping system makes the effect loop. Each
// time it is taken out it releases itself to ObjectPoolManager after that length in game time; a
// looping one stays until Stop (then one more length) or Destroy.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/particles/ParticleSystem.h"

class VisualEffect : public engine::Component {
public:
    std::vector<engine::Ref<particles::ParticleSystem>> particles;
    // Start values come from the template; measuring only raises them.
    float maxDuration = 0.0f;
    bool isLooping = false;
    bool isStopped = false;

    void OnCreate() override;
    void OnActivate() override;

    void Stop();
    // Gives the effect back to its pool now.
    virtual void Destroy();
};
