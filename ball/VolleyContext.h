#pragma once
// VolleyContext: what the volley needs of the game controller around it, and nothing more: the
// turn's ball counts, the collect and the turn cancel, the controller's routines and states, and the
// pieces of the screen that show the volley (the item bars, the ball-count badges, the input
// cover). The game controller hands its own through one (play/Game_VolleyContext.cpp); tests hand
// a small fake.

#include "platform/engine/Routine.h"

namespace engine {
class Object;
}

class VolleyContext {
public:
    virtual ~VolleyContext() = default;

    // The turn's ball count; the balls home and the balls landed so far this volley.
    virtual int& basicBallCount() = 0;
    virtual int& arrivedballcount() = 0;
    virtual int& touchgroundcount() = 0;
    // The player asked for the collect (ball reset) this turn; the player cancels the turn.
    virtual bool& isresetclick() = 0;
    virtual bool isballreturn() const = 0;
    // The balls gather (the controller's Waiting state).
    virtual bool BallsGather() const = 0;
    // The scene is being released: no ball moves any more.
    virtual bool SceneReleased() const = 0;

    // The volley's routines run on the controller.
    virtual engine::RoutineHandle StartRoutine(engine::Routine routine) = 0;

    // The volley starts: the panels take their in-play order; then the item bar gives way to the
    // in-flight bar, the ball-count badges fade out, the warning is refreshed and the shop covered.
    virtual void ChangePanelGameMode() = 0;
    virtual void OnVolleyStarts() = 0;
    // Every ball has left: the controller waits for them (the Waiting state).
    virtual void OnFiringEnds() = 0;
    // Every ball is home: the turn's score starts afresh, the item bar comes back, the turn goes on
    // to the next Ready phase.
    virtual void ResetTurnScore() = 0;
    virtual void ReturnToItemBar() = 0;
    virtual void HandTurnToReady() = 0;

    // The ball-count badges: the count home, shown again beside x (board units) or only moved there.
    virtual void ShowArrivedCount() = 0;
    virtual void ShowBallCountBadgesAt(float x) = 0;
    virtual void PlaceBallCountBadgesAt(float x) = 0;
    // The collect and turn-cancel buttons of the in-flight bar; the cover that takes every touch.
    virtual void EnableInFlightButtons(bool enabled) = 0;
    virtual void BlockInput(bool blocked) = 0;

    // The launch line: the screen's height factor (fY_Reverse), the system API level (aosapi) and
    // the tutorial's guide line, which stands on it.
    virtual float fY_Reverse() const = 0;
    virtual int aosapi() const = 0;
    virtual engine::Object* TutorialGuideLine() const = 0;
};
