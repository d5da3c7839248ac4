#pragma once
// The three ways to play, as the profile stores them (`_gamemode`): the numbers are kept in the
// player record and in the ranking messages, so they never change.

#include "platform/log/Log.h"

enum class PlayMode : int { Stage = 0, HundredBall = 1, Classic = 2 };

// The mode of a stored number; a number no mode has (a damaged record) plays stage mode, logged.
inline PlayMode PlayModeOf(int stored) {
    if (stored >= 0 && stored <= 2) return static_cast<PlayMode>(stored);
    logging::Warning("play mode {0} is unknown; stage mode is played", stored);
    return PlayMode::Stage;
}

inline int StoredNumberOf(PlayMode mode) { return static_cast<int>(mode); }
