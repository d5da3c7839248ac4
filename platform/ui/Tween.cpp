/*
 * Advances a timeline position each frame, eases it and hands the result to a subclass's Apply,
 * which sets an alpha, a scale or a position. Play picks the direction and re-arms the delay but
 * leaves the position where it is, while ResetToBeginning moves it to the start of the direction
 * already set. The Begin functions reuse or add a tween on an object, fill in its endpoints and
 * call those two in that order.
 */
#include "platform/ui/Tween.h"

#include <cmath>

#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Widget.h"

namespace ui {

bool Tween::IsRunning() const { return IsActiveAndEnabled() && !finished; }

void Tween::Play(bool playForward) {
    forward = playForward;
    finished = false;
    delayLeft = delay;
    SetEnabled(true);
}

// Leaves the enabled state alone, so a disabled tween shows its start value without running.
void Tween::ResetToBeginning() {
    finished = false;
    delayLeft = delay;
    factor = forward ? 0.0f : 1.0f;
    Apply(Eased(factor));
}

void Tween::Sample(float at) { Apply(Eased(engine::Clamp01(at))); }

// At 0.5 EaseIn gives 1 - sin(pi / 4), about 0.29, and EaseOut about 0.71. EaseInOut at 0.25 gives
// 0.25 - 1 / (2 pi), about 0.09.
float Tween::Eased(float at) const {
    switch (method) {
        case TweenMethod::Linear: return at;
        case TweenMethod::EaseIn: return 1.0f - std::sin(0.5f * engine::kPi * (1.0f - at));
        case TweenMethod::EaseOut: return std::sin(0.5f * engine::kPi * at);
        case TweenMethod::EaseInOut: {
            const float eased = at - std::sin(at * 2.0f * engine::kPi) / (2.0f * engine::kPi);
            return engine::Clamp01(eased);
        }
    }
    return at;
}

void Tween::OnFrame() {
    if (finished) return;
    float delta = useGameTime ? engine::Time::DeltaTime() : engine::Time::RealDeltaTime();
    if (delayLeft < 0.0f) delayLeft = delay;  // enabled without Play
    if (delayLeft > 0.0f) {
        delayLeft -= delta;
        if (delayLeft > 0.0f) return;
        // With 0.01 s of delay left and a 0.03 s frame, the remaining 0.02 s already moves the
        // timeline.
        delta = -delayLeft;  // what the frame had left after the delay
        delayLeft = 0.0f;
    }
    // A duration of 0 or less crosses the whole timeline in one step, which also avoids dividing
    // by zero.
    const float step = duration > 0.0f ? delta / duration : 1.0f;
    factor += forward ? step : -step;

    switch (style) {
        case PlayStyle::Once:
            if ((forward && factor >= 1.0f) || (!forward && factor <= 0.0f)) {
                factor = engine::Clamp01(factor);
                Apply(Eased(factor));
                Finish();
                return;
            }
            break;
        case PlayStyle::Loop:
            // The overshoot carries into the next round: 1.2 becomes 0.2, and in reverse -0.3
            // becomes 0.7.
            if (factor > 1.0f) factor -= std::floor(factor);
            if (factor < 0.0f) factor += std::ceil(-factor);
            break;
        case PlayStyle::PingPong:
            if (factor > 1.0f) {
                // Reflects the overshoot at the end, so 1.2 becomes 0.8 and the motion turns round
                // without a jump.
                factor = 1.0f - (factor - std::floor(factor));
                forward = !forward;
            } else if (factor < 0.0f) {
                factor = -factor;
                factor -= std::floor(factor);
                forward = !forward;
            }
            break;
    }
    Apply(Eased(factor));
}

// The state is settled before the handlers run, so that a Play called from a handler is not undone
// here. The list is copied because a handler may change onFinished during the walk.
void Tween::Finish() {
    finished = true;
    SetEnabled(false);
    const auto handlers = onFinished;
    for (const auto& handler : handlers) handler();
}

namespace {
template <typename T>
T* GetOrAdd(engine::Object* object) {
    if (T* existing = object->GetComponent<T>()) return existing;
    return object->AddComponent<T>();
}
}  // namespace

float TweenAlpha::CurrentValue() const {
    if (const Widget* widget = GetObject()->GetComponent<Widget>()) return widget->Alpha();
    if (const Panel* panel = GetObject()->GetComponent<Panel>()) return panel->Alpha();
    return 1.0f;
}

void TweenAlpha::Apply(float t) {
    const float value = engine::LerpUnclamped(from, to, t);
    if (Widget* widget = GetObject()->GetComponent<Widget>()) {
        widget->SetAlpha(value);
    } else if (Panel* panel = GetObject()->GetComponent<Panel>()) {
        panel->SetAlpha(value);
    }
}

TweenAlpha* TweenAlpha::Begin(engine::Object* object, float seconds, float alpha) {
    if (object == nullptr) return nullptr;
    auto* tween = GetOrAdd<TweenAlpha>(object);
    tween->from = tween->CurrentValue();
    tween->to = alpha;
    tween->duration = seconds;
    tween->style = PlayStyle::Once;
    // The direction has to be set before the reset, which reads it: a tween last played in reverse
    // would otherwise restart at 1, showing `to`.
    tween->PlayForward();
    tween->ResetToBeginning();
    return tween;
}

void TweenScale::Apply(float t) {
    Transform().SetLocalScale({engine::LerpUnclamped(from.x, to.x, t), engine::LerpUnclamped(from.y, to.y, t),
                               engine::LerpUnclamped(from.z, to.z, t)});
}

TweenScale* TweenScale::Begin(engine::Object* object, float seconds, engine::Vec3 scale) {
    if (object == nullptr) return nullptr;
    auto* tween = GetOrAdd<TweenScale>(object);
    tween->from = object->LocalScale();
    tween->to = scale;
    tween->duration = seconds;
    tween->style = PlayStyle::Once;
    tween->PlayForward();
    tween->ResetToBeginning();
    return tween;
}

void TweenPosition::Apply(float t) {
    Transform().SetLocalPosition({engine::LerpUnclamped(from.x, to.x, t), engine::LerpUnclamped(from.y, to.y, t),
                                  engine::LerpUnclamped(from.z, to.z, t)});
}

TweenPosition* TweenPosition::Begin(engine::Object* object, float seconds, engine::Vec3 position) {
    if (object == nullptr) return nullptr;
    auto* tween = GetOrAdd<TweenPosition>(object);
    tween->from = object->LocalPosition();
    tween->to = position;
    tween->duration = seconds;
    tween->style = PlayStyle::Once;
    tween->PlayForward();
    tween->ResetToBeginning();
    return tween;
}

}  // namespace ui
