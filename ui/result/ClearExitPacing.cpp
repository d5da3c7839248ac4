/*
 * Decides from the situation and two counters whether leaving the result screen shows an
 * interstitial, and returns the counters' new values for the caller to store.
 */
#include "ui/result/ClearExitPacing.h"

ClearExitPacing PaceClearExit(const ClearExitSituation& situation, int stageCounter, int modeCounter) {
    ClearExitPacing pacing{false, stageCounter, modeCounter};
    if (situation.adFree || situation.plus30VideoUsed) return pacing;
    if (situation.mode == PlayMode::Stage) {
        // The first stages do not count at all until stage 15 has been cleared once.
        if (situation.stage <= kFreeExitStages && situation.lastClearedStage < kFreeExitStages) return pacing;
        // At stage 49 a counter of 0 becomes 1 and shows nothing; the next exit reaches 2, shows
        // one and resets to 0.
        const int threshold = situation.stage < kEveryExitFromStage ? 2 : 1;
        pacing.stageCounter = stageCounter + 1;
        if (pacing.stageCounter < threshold) return pacing;
        pacing.stageCounter = 0;
    } else {
        const int threshold = situation.lastClearedStage < kFreeExitStages ? 3 : 1;
        pacing.modeCounter = modeCounter + 1;
        if (pacing.modeCounter < threshold) return pacing;
        pacing.modeCounter = 0;
    }
    pacing.showInterstitial = true;
    return pacing;
}
