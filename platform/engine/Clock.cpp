/*
 * Steps both times once per frame, counting a negative delta as zero.
 */
#include "platform/engine/Clock.h"

#include "platform/log/Log.h"

namespace engine {

void Clock::Advance(float realDelta) {
    if (realDelta < 0.0f) realDelta = 0.0f;
    ++frameCount;
    realDeltaTime = realDelta;
    deltaTime = realDelta * timeScale;
    realTime += realDelta;
    gameTime += deltaTime;
}

void Clock::SetTimeScale(float scale) {
    // The negated test also refuses NaN, for which scale < 0 would be false.
    if (!(scale >= 0.0f)) {
        logging::Warning("Time.SetTimeScale > refused {0}", scale);
        return;
    }
    timeScale = scale;
}

}  // namespace engine
