/*
 * Static access to the clock of the current engine: getters read it and setters change it
 * directly, with no value cached in between.
 */
#include "platform/engine/Time.h"

#include "platform/engine/Engine.h"

namespace engine {
namespace {

// Looked up on each call instead of being stored, so that no reference to the clock of an ended
// engine stays behind when another becomes current.
Clock& CurrentClock() { return Engine::Current().GetClock(); }

}  // namespace

float Time::DeltaTime() { return CurrentClock().DeltaTime(); }
float Time::RealDeltaTime() { return CurrentClock().RealDeltaTime(); }
float Time::TimeScale() { return CurrentClock().TimeScale(); }
void Time::SetTimeScale(float scale) { CurrentClock().SetTimeScale(scale); }
double Time::GameTime() { return CurrentClock().GameTime(); }
double Time::RealTime() { return CurrentClock().RealTime(); }
std::int64_t Time::FrameCount() { return CurrentClock().FrameCount(); }
int Time::TargetFrameRate() { return CurrentClock().TargetFrameRate(); }
void Time::SetTargetFrameRate(int framesPerSecond) { CurrentClock().SetTargetFrameRate(framesPerSecond); }
int Time::VSyncCount() { return CurrentClock().VSyncCount(); }
void Time::SetVSyncCount(int count) { CurrentClock().SetVSyncCount(count); }

}  // namespace engine
