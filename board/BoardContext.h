#pragma once
// BoardContext: what the board asks of the game controller around it, and nothing more. The
// controller hands one to its Board at construction (play/Game_BoardContext.cpp); tests hand a small
// fake.

#include <string>

#include "core/stages/PlayMode.h"

namespace engine {
class Component;
class Object;
}  // namespace engine
class Brick;

class BoardContext {
public:
    virtual ~BoardContext() = default;

    // The mode in play: the hundred-ball board never moves, only stage mode keeps its stage.
    virtual PlayMode Mode() const = 0;
    // The stage number in play (from this number on the board never moves; the 11-column tutorial
    // stages never pass).
    virtual int CurrentStage() const = 0;
    // The stage's lines for this turn are built from map `stagenum`: the controller takes it as the
    // stage in play (stage mode) and shows its name.
    virtual void OnStageBuilt(const std::string& stagenum) = 0;

    // The turn replays a cancelled one: the board stays as the snapshot left it.
    virtual bool TurnCancelled() const = 0;
    // The line-destroy booster is taking lines off: the board moves fast, without sound or clip.
    virtual bool LineDestroyPlaying() const = 0;
    // A turn that moves the board began: the boosters' start tier counts it.
    virtual void OnPlusTurn() = 0;
    // Lines a move revealed come off the remaining-lines counter.
    virtual void CountRevealedLines(int lines) = 0;
    // The lines the coming pass passes (0 for none): the next turn's ball bonus follows them.
    virtual void SetPassedLines(int lines) = 0;
    // An extra ball that a pass carried below the deadline counts for the turn.
    virtual void CountPassedBall() = 0;

    // The score of a broken brick (the bricks' score callback).
    virtual void ScoreBrokenBrick(Brick* brick) = 0;
    // A blast struck bricks now: the ball wandering check starts its wait again.
    virtual void NoteBrickTouched() = 0;
    // The ball size code in use: a blast strikes with it.
    virtual int DefaultBallSize() const = 0;
    // The ball radius in use: the picked-up ball markers fade within it of their point.
    virtual float BallRadius() const = 0;
    // The vertical scale that the pieces take on this screen (fY_Reverse).
    virtual float PieceScaleY() const = 0;
    // The world height of one board line as the play start measured it (movetick_y).
    virtual float LineTick() const = 0;

    // The launcher's ball container: the pass's effects start there, the picked-up balls fly to it,
    // on its parent's layer.
    virtual engine::Object* BallContainer() const = 0;
    // The panel the board's full-screen effects go on (the pass banner, the blasts).
    virtual engine::Object* EffectLayer() = 0;
    // The component that runs the board's repeating calls (the warning sound).
    virtual engine::Component& CallHost() = 0;
};
