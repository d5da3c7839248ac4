#pragma once
// When leaving the result screen shows an interstitial first. Each exit counts in the profile's
// counters (one for the stage mode, one for the other modes); an interstitial is due once the
// counter reaches its threshold, and the counter then starts again from 0. The first stages stay
// free of interstitials until stage 15 has been cleared, and so does an exit after the player
// watched the +30-carat video on this screen.

#include "core/stages/PlayMode.h"

struct ClearExitSituation {
    PlayMode mode = PlayMode::Stage;
    int stage = 0;                // the stage just played (stage mode)
    int lastClearedStage = 0;
    bool adFree = false;          // the removal of ads was bought
    bool plus30VideoUsed = false; // the +30-carat video was watched on this screen
};

struct ClearExitPacing {
    bool showInterstitial = false;
    int stageCounter = 0;  // Account::m_adcount_new afterwards
    int modeCounter = 0;   // Account::m_adcount_new_mode afterwards

    friend bool operator==(const ClearExitPacing&, const ClearExitPacing&) = default;
};

// The stage from which the first stages' free exits end, and the one from which every stage exit
// shows an interstitial.
inline constexpr int kFreeExitStages = 15;
inline constexpr int kEveryExitFromStage = 50;

ClearExitPacing PaceClearExit(const ClearExitSituation& situation, int stageCounter, int modeCounter);
