#pragma once
// What the start scene leaves behind before the first "Game" scene of a run: the player's profile
// loaded from the device, the unit templates, the pools filled once, the kept managers (profile,
// time) and the star thresholds read from the stage summaries. The app calls it once per run (and
// starts the sound once its audio backend is installed); tests call it once per fresh engine.

class StageScore;

class GameRun {
public:
    // Profile, templates, pools, managers and thresholds; the preference store and the assets' roots
    // must be set first.
    static void Prepare();
    // The start-up check of the kept stage "SaveData_Stage", once the mode and stage are chosen: a
    // kept stage of the stage being started is handed to the game scene to be continued; a damaged
    // one is kept aside under "SaveData_Stage_Damaged" before the first turn's save replaces it; a
    // kept stage of another stage is named in the log, since that save replaces it too.
    static void TakeKeptStage();
    // The thresholds Prepare read (the game scene reads them through Game::stageScores).
    static const StageScore& Thresholds();
};
