/*
 * Schedules and cancels the named release call on the effect component itself, while the caller
 * keeps the stopped flag.
 */
#include "board/effects/EffectTimer.h"

#include <string_view>

#include "platform/engine/Object.h"

void EffectTimer::OnTakenOut(engine::Component& effect, float maxDuration, bool isLooping, bool& isStopped,
                             std::function<void()> release) {
    effect.CancelCall(RELEASE_CALL);
    if (isLooping) {
        isStopped = false;
        return;
    }
    // Marks the release as already scheduled, so a later Stop does not schedule it again or extend
    // the effect.
    isStopped = true;
    effect.CallLater(RELEASE_CALL, maxDuration, std::move(release));
}

void EffectTimer::Stop(engine::Component& effect, float maxDuration, bool& isStopped, std::function<void()> release) {
    if (isStopped) return;
    isStopped = true;
    effect.CallLater(RELEASE_CALL, maxDuration, std::move(release));
}

std::string EffectTimer::TemplateNameOf(const engine::Component& effect) {
    const std::string& name = effect.GetObject()->name;
    constexpr std::string_view suffix = "(Clone)";
    // Only one suffix at the very end is removed: "Bomb(Clone)(Clone)" becomes "Bomb(Clone)".
    if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
        return name.substr(0, name.size() - suffix.size());
    }
    return name;
}
