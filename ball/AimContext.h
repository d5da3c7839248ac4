#pragma once
// AimContext: what the aim needs of the game controller: whether the aim is open, the UI camera that
// turns the pointer into a world point, the item bar and the boosters that close the aim, and the
// state changes the aim asks for. The game controller hands its own through one
// (play/Game_VolleyContext.cpp); tests hand a small fake.

namespace engine {
class Camera;
}

class AimContext {
public:
    virtual ~AimContext() = default;

    // The controller waits for an aim (the Control state).
    virtual bool AimIsOpen() const = 0;
    // The scene's UI camera; none when the scene has none.
    virtual engine::Camera* UICamera() = 0;
    // The item bar (with the aim bar) is shown; a booster or the line-destroy animation runs; the
    // thunder booster is armed for this turn.
    virtual bool ItemBarShown() const = 0;
    virtual bool BoosterRuns() const = 0;
    virtual bool isthunder() const = 0;
    // The booster buttons take presses or not while the player aims.
    virtual void EnableBoosterButtons(bool enabled) = 0;
    virtual void HideTutorialFinger() = 0;
    // The aim starts afresh (a new Control routine); the board has nothing left to break this turn.
    virtual void RestartAim() = 0;
    virtual void HandTurnToReady() = 0;
    // The screen's width factor (fY), which the guide's lines scale with.
    virtual float fY() const = 0;
};
