#pragma once
// TimeManager: the pause counter and the fast-forward of game time (kept across scene loads).
// The engine's time scale follows from both: 0 while a pause is open, otherwise 1.5 while a
// fast-forward is on, otherwise 1. So a fast-forward started or ended during a pause only changes the
// speed that applies once the pause closes, and never lifts the pause.

#include "core/Singleton.h"

class TimeManager : public Singleton<TimeManager> {
public:
    static constexpr float kFastForwardScale = 1.5f;
    // Background scroll speeds handed to the profile with the fast-forward.
    static constexpr int kStreamAccelFast = 3;
    static constexpr int kStreamAccelNormal = 1;

    void OnCreate() override;

    void Pause();
    // An unmatched Resume is logged and ignored: the counter never drops below 0.
    void Resume();
    bool IsPaused() const { return pauseCount > 0; }
    int GetPauseCount() const { return pauseCount; }
    void AccelStart();
    void AccelEnd();
    bool IsAccelerated() const { return accelerated; }

private:
    void ApplyTimeScale() const;
    // The profile's background scroll speed follows the fast-forward, once a profile exists.
    static void SetStreamAccel(int speed);

    int pauseCount = 0;
    bool accelerated = false;
};
