/*
 * Folds a count of open pauses and a fast-forward flag into the engine's single time scale. Each
 * change to either ends up in ApplyTimeScale, which works the scale out afresh from both.
 */
#include "core/time/TimeManager.h"

#include "core/profile/Account.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"

void TimeManager::OnCreate() { engine::KeepAcrossScenes(GetObject()); }

void TimeManager::Pause() {
    // Pauses nest: after two Pause calls, one Resume leaves the count at 1 and time stopped.
    ++pauseCount;
    ApplyTimeScale();
}

void TimeManager::Resume() {
    if (pauseCount <= 0) {
        logging::Warning("TimeManager.Resume > no pause is open; ignored");
        return;
    }
    --pauseCount;
    ApplyTimeScale();
}

void TimeManager::AccelStart() {
    SetStreamAccel(kStreamAccelFast);
    accelerated = true;
    ApplyTimeScale();
}

void TimeManager::AccelEnd() {
    accelerated = false;
    ApplyTimeScale();
    SetStreamAccel(kStreamAccelNormal);
}

void TimeManager::ApplyTimeScale() const {
    engine::Time::SetTimeScale(pauseCount > 0 ? 0.0f : accelerated ? kFastForwardScale : 1.0f);
}

void TimeManager::SetStreamAccel(int speed) {
    // Without a profile the speed is dropped, not kept for later.
    if (Account* account = Account::Current()) account->_StreamBG_Accel = static_cast<float>(speed);
}
