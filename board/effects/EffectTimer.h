#pragma once
// EffectTimer: the self-release shared by the effects. Each time an effect is taken out of its pool
// it schedules its own release after its length in game time; a looping one waits for Stop. The
// earlier pending release is always cancelled first, so an effect taken out again is never cut
// short by the release of its last use.

#include <functional>
#include <string>

#include "platform/engine/Component.h"

class EffectTimer {
public:
    static constexpr const char* RELEASE_CALL = "Destroy";
    static constexpr float MIN_DURATION = 0.1f;

    // Activation: cancels a pending release, then schedules one unless the effect loops.
    static void OnTakenOut(engine::Component& effect, float maxDuration, bool isLooping, bool& isStopped,
                           std::function<void()> release);
    // Stop: a looping effect ends after one more full length; a stopped one is left alone.
    static void Stop(engine::Component& effect, float maxDuration, bool& isStopped, std::function<void()> release);
    // The template a clone was made from: "rovivo_hit_02" for "rovivo_hit_02(Clone)".
    static std::string TemplateNameOf(const engine::Component& effect);
};
