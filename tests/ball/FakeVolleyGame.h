/*
 * Connects one real Volley, Aim and Board to each other and to two fake contexts, all held by
 * value in a single object. A test presets the fakes' public fields, drives the volley or the aim,
 * then reads the counters and vectors the calls left behind. The fakes carry out none of the
 * requests themselves, so a recorded call changes no panel, button or badge.
 */
#pragma once
// The ball layer without the game scene: a Volley, an Aim and a Board connected to fake controllers
// that record what the ball layer asks of them, on a small board of BallBoard's.

#include <vector>

#include "ball/Aim.h"
#include "ball/AimContext.h"
#include "ball/Volley.h"
#include "ball/VolleyContext.h"
#include "board/Board.h"
#include "platform/engine/Object.h"
#include "tests/ball/BallBoard.h"

namespace ball_testing {

class FakeVolleyContext : public VolleyContext {
public:
    // The volley gets these three as mutable references, so it can change them in place; a test
    // may both preset them and read them back.
    int balls = 1, arrived = 0, landed = 0;
    bool resetClick = false, turnCancel = false, gathering = false, released = false;
    int panelChanges = 0, volleyStarts = 0, firingEnds = 0, turnScoreResets = 0, itemBarReturns = 0, readyHandOvers = 0;
    int arrivedCountsShown = 0;
    // These keep each call's argument in call order, so enabling and then disabling the in-flight
    // buttons leaves {true, false}, which a bare count could not show.
    std::vector<float> badgesShownAt, badgesPlacedAt;
    std::vector<bool> inFlightButtons, inputBlocks;
    float heightFactor = 1.0f;
    int apiLevel = 34;
    engine::Object* guideLine = nullptr;

    int& basicBallCount() override { return balls; }
    int& arrivedballcount() override { return arrived; }
    int& touchgroundcount() override { return landed; }
    bool& isresetclick() override { return resetClick; }
    bool isballreturn() const override { return turnCancel; }
    bool BallsGather() const override { return gathering; }
    bool SceneReleased() const override { return released; }
    // The routine is neither kept nor advanced here, and the caller gets a default handle; work
    // that depends on a running routine does not progress through this fake.
    engine::RoutineHandle StartRoutine(engine::Routine) override { return {}; }
    void ChangePanelGameMode() override { ++panelChanges; }
    void OnVolleyStarts() override { ++volleyStarts; }
    void OnFiringEnds() override { ++firingEnds; }
    void ResetTurnScore() override { ++turnScoreResets; }
    void ReturnToItemBar() override { ++itemBarReturns; }
    void HandTurnToReady() override { ++readyHandOvers; }
    void ShowArrivedCount() override { ++arrivedCountsShown; }
    void ShowBallCountBadgesAt(float x) override { badgesShownAt.push_back(x); }
    void PlaceBallCountBadgesAt(float x) override { badgesPlacedAt.push_back(x); }
    void EnableInFlightButtons(bool enabled) override { inFlightButtons.push_back(enabled); }
    void BlockInput(bool blocked) override { inputBlocks.push_back(blocked); }
    float fY_Reverse() const override { return heightFactor; }
    int aosapi() const override { return apiLevel; }
    engine::Object* TutorialGuideLine() const override { return guideLine; }
};

// Only the open flag can be varied; the other answers are fixed and requests are ignored without a
// count. A turn handed over through this context therefore does not show in FakeVolleyContext's
// readyHandOvers.
class FakeAimContext : public AimContext {
public:
    bool open = true;
    bool AimIsOpen() const override { return open; }
    engine::Camera* UICamera() override { return nullptr; }
    bool ItemBarShown() const override { return true; }
    bool BoosterRuns() const override { return false; }
    bool isthunder() const override { return false; }
    void EnableBoosterButtons(bool) override {}
    void HideTutorialFinger() override {}
    void RestartAim() override {}
    void HandTurnToReady() override {}
    float fY() const override { return 1.0f; }
};

// The volley and the aim of one game on a BallBoard, the ball container at its floor.
class FakeVolleyGame {
public:
    // Members are destroyed in reverse order, so the aim, volley and board go before the contexts
    // and field they were connected to. Keep the field and contexts declared first.
    BallBoard field;
    FakeVolleyContext context;
    FakeAimContext aimContext;
    Board board;
    Volley volley;
    Aim aim;

    // The volley and the aim each need the other, so they are linked here in the body, once both
    // exist.
    FakeVolleyGame() {
        volley.Connect(context, board, aim);
        volley.SetFlightContext(field.context);
        aim.Connect(aimContext, board, volley);
        volley.ballContainer = field.container;
    }
};

}  // namespace ball_testing
