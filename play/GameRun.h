#pragma once
// What the start scene leaves behind before the first "Game" scene of a run: the unit templates,
// the pools filled once, the kept managers (profile, time) and the star thresholds read from the
// stage summaries. The app calls it once per run (and starts the sound once its audio backend is
// installed); tests call it once per fresh engine.

class StageScore;

class GameRun {
public:
    // Templates, pools, managers and thresholds; the assets' roots must be set first.
    static void Prepare();
    // The thresholds Prepare read (the game scene reads them through Game::stageScores).
    static const StageScore& Thresholds();
};
