#pragma once
// The arithmetic of a turn's ball count, on plain values. Everything is single precision where the
// game's counts are floats, and a result is rounded down only where the turn rounds it, so that the
// volleys match the game's to the ball (60 balls x 4.2 is 251, not 252).

#include <optional>

#include "board/BoardFamily.h"
#include "core/stages/PlayMode.h"

namespace turn_ball_count {

// Start balls of stage mode by stage number; 60 for stage 0 and below.
int StageStartBalls(int stagenum);

// Start balls of a new game: 1 in classic mode, 100 in hundred-ball mode, the stage table in stage
// mode; none for a value that is no mode (the count then stays as it is).
std::optional<int> StartBalls(PlayMode gamemode, int stagenum);

// Balls bought with the plus-ball booster (three times the volley) and by video (one volley).
int BoughtPlusBalls(int basicBallCount);
int VideoPlusBalls(int basicBallCount);

// The brick-pass bonus multiplier for `passLines` lines: 2..7 on the 11-column board, 2..5 on the
// 9-column board; none outside that range.
std::optional<float> PassMultiplier(const BoardFamily& family, int passLines);

// The pass count of the coming volley: the multiplier times the base count, or the base count
// itself when the pass earns no bonus.
float PassBallCount(const BoardFamily& family, int passLines, int baseCount);

// The volley's count: floor(lineDestroyBalls + (passBallCount + boughtBalls)), summed in single
// precision in that order.
int VolleyBallCount(float lineDestroyBalls, float passBallCount, int boughtBalls);

}  // namespace turn_ball_count
