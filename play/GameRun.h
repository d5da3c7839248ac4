#pragma once
// What the start scene leaves behind before the first "Game" scene of a run: the unit templates, the
// pools filled once per run, the star thresholds read from the stage summaries, and the check of the
// kept stage once the stage is chosen. The start scene's loader runs the steps one by one; tests that
// need a whole run at once call Prepare (once per fresh engine).

#include <string>

class StageScore;
enum class PlayMode : int;

class GameRun {
public:
    // Every step below at once, after loading the profile from the device (tests, benchmarks); the
    // preference store and the assets' roots must be set first.
    static void Prepare();

    // The start scene's steps. Each pool step builds its pools once per run (the profile's
    // m_datais_created* flags remember it), so loading "Start" again builds nothing twice.
    static void LoadThresholds();           // the star thresholds of every stage
    static void CreateBrickPools();         // bricks and items (with the unit templates)
    static void CreateBallAndEffectPools(); // picked-up balls, launcher balls, effects
    static void CreateHitScorePool();       // the brick-hit score effect
    static void CreateBallPool();           // the balls of the skin in use

    // Leaves for the game scene in `mode` (the stage counts in stage mode only), after the kept-stage
    // check below.
    static void EnterGame(PlayMode mode, int stage);

    // The start-up check of the kept stage "SaveData_Stage", once the mode and stage are chosen: a
    // kept stage of the stage being started is handed to the game scene to be continued; a damaged
    // one is kept aside under "SaveData_Stage_Damaged" before the first turn's save replaces it; a
    // kept stage of another stage is named in the log, since that save replaces it too.
    static void TakeKeptStage();
    // The thresholds LoadThresholds read (the game scene reads them through Game::stageScores).
    static const StageScore& Thresholds();

    // Whether the stage's file is packed and reads; `failure` says why not.
    static bool StageCanBePlayed(int stage, std::string* failure = nullptr);
    // The highest stage from 1 up to `wanted` whose file can be played (1 when none can).
    static int PlayableStageUpTo(int wanted);
};
