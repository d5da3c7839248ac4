/*
 * Measures a pooled particle effect once per clone and leaves the timing of its release to
 * EffectTimer. The callback handed over calls the virtual Destroy, so a subclass with another pool
 * goes back to its own.
 */
#include "board/effects/VisualEffect.h"

#include <algorithm>

#include "board/effects/EffectTimer.h"
#include "board/pools/ObjectPoolManager.h"
#include "platform/engine/Object.h"

void VisualEffect::OnCreate() {
    particles.clear();
    for (particles::ParticleSystem* system : GetObject()->GetComponentsInChildren<particles::ParticleSystem>(true)) {
        particles.emplace_back(system);
        if (system->main.loop) isLooping = true;
        // Delay 0.2, duration 0.5 and lifetime 0.3 make 1.0 s.
        maxDuration = std::max(maxDuration, system->main.duration + system->main.startDelay + system->main.startLifetime);
    }
    maxDuration = std::max(maxDuration, EffectTimer::MIN_DURATION);
}

void VisualEffect::OnActivate() {
    EffectTimer::OnTakenOut(*this, maxDuration, isLooping, isStopped, [this] { Destroy(); });
}

void VisualEffect::Stop() {
    EffectTimer::Stop(*this, maxDuration, isStopped, [this] { Destroy(); });
}

void VisualEffect::Destroy() { ObjectPoolManager::Instance()->ReleaseObject(GetObject()); }
