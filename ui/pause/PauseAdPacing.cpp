#include "ui/pause/PauseAdPacing.h"

namespace pause_ads {

namespace {

// From this stage on, stage mode shows its interstitials more often.
constexpr int kLateStage = 50;
// A player who has not cleared this stage, playing at most this stage, sees no interstitial.
constexpr int kEarlyStage = 15;

// Counts one leave; true (and the counter back at 0) when it reached `threshold`.
bool Count(int& counter, int threshold) {
    ++counter;
    if (counter < threshold) return false;
    counter = 0;
    return true;
}

}  // namespace

bool CountLeave(const Situation& situation, Counters& counters) {
    if (situation.adFree) return false;
    switch (situation.mode) {
        case PlayMode::Stage: {
            if (situation.stage <= kEarlyStage && situation.lastCleared < kEarlyStage) return false;
            const bool late = situation.stage >= kLateStage;
            if (situation.leave == Leave::Home) return Count(counters.home, late ? 1 : 2);
            return Count(counters.restart, late ? 2 : 3);
        }
        case PlayMode::HundredBall:
        case PlayMode::Classic: return Count(counters.modes, situation.lastCleared < kEarlyStage ? 3 : 1);
    }
    return false;
}

}  // namespace pause_ads
