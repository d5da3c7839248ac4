#pragma once
// engine::Time: the current engine's clocks, read by the game each frame.

#include <cstdint>

namespace engine {

class Time {
public:
    // Game delta of this frame: real delta times the time scale (0 while the scale is 0).
    static float DeltaTime();
    static float RealDeltaTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    // Game seconds since the engine started (stands while the time scale is 0).
    static double GameTime();
    static double RealTime();
    static std::int64_t FrameCount();
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    static int VSyncCount();
    static void SetVSyncCount(int count);
};

}  // namespace engine
