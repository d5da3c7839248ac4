#pragma once
// The clocks of one engine: game time (real time scaled by the one global time scale) and real time.

#include <cstdint>

namespace engine {

class Clock {
public:
    // Starts a frame of `realDelta` seconds; the time scale set before now applies to it.
    void Advance(float realDelta);

    float DeltaTime() const { return deltaTime; }
    float RealDeltaTime() const { return realDeltaTime; }
    float TimeScale() const { return timeScale; }
    // Negative scales are refused with a log line.
    void SetTimeScale(float scale);
    double GameTime() const { return gameTime; }
    double RealTime() const { return realTime; }
    std::int64_t FrameCount() const { return frameCount; }
    int TargetFrameRate() const { return targetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond) { targetFrameRate = framesPerSecond; }
    int VSyncCount() const { return vSyncCount; }
    void SetVSyncCount(int count) { vSyncCount = count; }

private:
    float deltaTime = 0.0f;
    float realDeltaTime = 0.0f;
    float timeScale = 1.0f;
    double gameTime = 0.0;
    double realTime = 0.0;
    std::int64_t frameCount = 0;
    int targetFrameRate = 60;
    int vSyncCount = 0;
};

}  // namespace engine
