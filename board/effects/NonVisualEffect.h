#pragma once
// NonVisualEffect: a pooled animation effect (stage start, game-over bombs, brick pass). Its length
// is measured once per clone from the clip its template names, at least 0.1 s; each time it is
// taken out it releases itself to ObjectPoolManager after that length in game time, cancelling
// the release of its last use first so that it is never cut short.

#include <string>
#include <string_view>

#include "board/effects/EffectPlaySound.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class NonVisualEffect : public engine::Component {
public:
    engine::Ref<engine::Animation> animations;
    engine::Ref<EffectPlaySound> m_playsound;  // none when the effect makes no sound
    // Start values come from the template.
    float maxDuration = 0.0f;
    bool isLooping = false;
    bool isStopped = false;

    void OnCreate() override;
    void OnActivate() override;

    void Stop();
    // Switches the play-sound off, then gives the effect back to its pool now.
    void Destroy();
    // Volume 1 with the sound manager's effect switch on, 0 with it off; an effect without sound is
    // left alone.
    void CheckSound();
    void PlayAni(std::string_view aniname);

protected:
    // The length for this template: a clip's length, a fixed time, or the template's own value.
    virtual float MeasuredDuration(const std::string& templateName) const;
    virtual void ReleaseToPool();

    float ClipLength(std::string_view clip) const;
};
