#pragma once
// How often leaving a game through the pause menu shows an interstitial first. Each leave counts in
// one of the profile's pacing counters; the ad comes when that counter reaches its threshold, and
// the counter starts again from 0. Early players (stage 15 or below, nothing cleared from 15 on) in
// stage mode are never shown one, and their leaves are not counted. With the ads bought off nothing
// is counted either.

#include "core/stages/PlayMode.h"

namespace pause_ads {

enum class Leave { Home, Restart };

// The profile's counters (Account::m_adcount_new, m_adcount_pretry, m_adcount_new_mode).
struct Counters {
    int home = 0;     // stage mode, home
    int restart = 0;  // stage mode, restart
    int modes = 0;    // hundred balls and classic, either way out
    friend bool operator==(const Counters&, const Counters&) = default;
};

struct Situation {
    PlayMode mode = PlayMode::Stage;
    Leave leave = Leave::Home;
    int stage = 0;        // the stage being played
    int lastCleared = 0;  // the highest cleared stage
    bool adFree = false;
};

// Counts the leave in `counters`; true when an interstitial is due before the scene changes.
bool CountLeave(const Situation& situation, Counters& counters);

}  // namespace pause_ads
