/*
 * Sets the engine's time scale from a count of open pauses and a fast-forward flag, recomputed
 * after each change. Pauses nest, so two Pause calls need two Resume calls. An open pause wins
 * over fast-forward, which applies again once the last pause is closed.
 */
#include "core/TimeManager.h"

#include "platform/engine/Time.h"
#include "platform/log/Log.h"

void TimeManager::OnCreate() { engine::KeepAcrossScenes(GetObject()); }

void TimeManager::Pause() {
    ++pauseCount;
    ApplyTimeScale();
}

void TimeManager::Resume() {
    // The count must not go below 0: from -1, the next Pause would only reach 0 and time would
    // keep running.
    if (pauseCount <= 0) {
        logging::Warning("TimeManager.Resume > no pause is open; ignored");
        return;
    }
    --pauseCount;
    ApplyTimeScale();
}

void TimeManager::AccelStart() {
    if (onStreamAccelChanged) onStreamAccelChanged(kStreamAccelFast);
    accelerated = true;
    ApplyTimeScale();
}

void TimeManager::AccelEnd() {
    accelerated = false;
    ApplyTimeScale();
    if (onStreamAccelChanged) onStreamAccelChanged(kStreamAccelNormal);
}

void TimeManager::ApplyTimeScale() const {
    engine::Time::SetTimeScale(pauseCount > 0 ? 0.0f : accelerated ? kFastForwardScale : 1.0f);
}
