#pragma once
// Tween: moves a value from `from` to `to` over `duration` seconds after `delay`, once, in a loop or
// back and forth. It runs while the component is enabled (made enabled, it starts at once); a tween
// played once disables itself at its end and runs its finished list. Tweens run on real time, so
// that popups animate while the game's time scale is 0, unless useGameTime is set.

#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace ui {

enum class PlayStyle { Once, Loop, PingPong };
enum class TweenMethod { Linear, EaseIn, EaseOut, EaseInOut };

class Tween : public engine::Component {
public:
    float delay = 0.0f;
    float duration = 1.0f;
    PlayStyle style = PlayStyle::Once;
    TweenMethod method = TweenMethod::Linear;
    bool useGameTime = false;
    std::vector<std::function<void()>> onFinished;

    // Progress 0..1 along the timeline (before easing).
    float Factor() const { return factor; }
    bool PlaysForward() const { return forward; }
    // Enabled, active and not yet at the end of a played-once timeline.
    bool IsRunning() const;

    // Enables the tween and runs it towards `to` (forward) or towards `from` (reverse) from where it
    // is now; the delay applies again.
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    void Play(bool playForward);
    // Back to the start of the current direction (from when forward, to when reversed), applied now.
    void ResetToBeginning();
    // Applies the value at timeline position `at` (0..1) without changing the playing state.
    void Sample(float at);

    void OnFrame() override;

protected:
    // Applies the value at the eased position `t` (0 at from, 1 at to).
    virtual void Apply(float t) = 0;

private:
    float Eased(float at) const;
    void Finish();

    float factor = 0.0f;
    bool forward = true;
    bool finished = false;
    float delayLeft = -1.0f;  // below 0: the delay has not been armed for this run
};

class TweenAlpha : public Tween {
public:
    float from = 1.0f;
    float to = 1.0f;
    // Gets or adds the tween on `object` and plays it from the current alpha to `alpha`.
    static TweenAlpha* Begin(engine::Object* object, float seconds, float alpha);
    // The widget's alpha on this object, else its panel's.
    float CurrentValue() const;

protected:
    void Apply(float t) override;
};

class TweenScale : public Tween {
public:
    engine::Vec3 from = engine::Vec3::One();
    engine::Vec3 to = engine::Vec3::One();
    static TweenScale* Begin(engine::Object* object, float seconds, engine::Vec3 scale);

protected:
    void Apply(float t) override;
};

class TweenPosition : public Tween {
public:
    engine::Vec3 from;
    engine::Vec3 to;
    static TweenPosition* Begin(engine::Object* object, float seconds, engine::Vec3 position);

protected:
    void Apply(float t) override;
};

}  // namespace ui
