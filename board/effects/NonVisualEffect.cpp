/*
 * Runs a pooled animation effect from creation to release. Creation finds the animation and sound
 * and fixes the length; each activation passes that length to EffectTimer, whose callback ends in
 * Destroy. Subclasses can replace the measuring and the pool while keeping this flow.
 */
#include "board/effects/NonVisualEffect.h"

#include <algorithm>

#include "board/effects/EffectTimer.h"
#include "board/pools/ObjectPoolManager.h"
#include "core/sound/SoundManager.h"
#include "platform/engine/Object.h"

void NonVisualEffect::OnCreate() {
    animations = GetObject()->GetComponentInChildren<engine::Animation>(true);
    // The minimum covers a missing player or clip, whose length counts as 0: such an effect is
    // released after 0.1 s.
    maxDuration = std::max(MeasuredDuration(EffectTimer::TemplateNameOf(*this)), EffectTimer::MIN_DURATION);
    m_playsound = GetObject()->GetComponentInChildren<EffectPlaySound>(true);
}

float NonVisualEffect::MeasuredDuration(const std::string& templateName) const {
    if (templateName == "ingame_fx_start" || templateName == "Block_3bomb") return ClipLength(templateName);
    if (templateName == "brick_pass") return 2.0f;
    // Still the template's own value here, because OnCreate assigns the result only after this
    // returns.
    return maxDuration;
}

float NonVisualEffect::ClipLength(std::string_view clip) const {
    const engine::Animation* player = animations.Get();
    return player != nullptr && player->HasClip(clip) ? player->ClipLength(clip) : 0.0f;
}

void NonVisualEffect::OnActivate() {
    EffectTimer::OnTakenOut(*this, maxDuration, isLooping, isStopped, [this] { Destroy(); });
}

void NonVisualEffect::Stop() {
    EffectTimer::Stop(*this, maxDuration, isStopped, [this] { Destroy(); });
}

void NonVisualEffect::Destroy() {
    if (EffectPlaySound* sound = m_playsound.Get()) sound->SetEnabled(false);
    ReleaseToPool();
}

// Kept apart from Destroy so that a subclass can choose another pool and still have its sound
// switched off first.
void NonVisualEffect::ReleaseToPool() { ObjectPoolManager::Instance()->ReleaseObject(GetObject()); }

void NonVisualEffect::CheckSound() {
    EffectPlaySound* sound = m_playsound.Get();
    if (sound == nullptr) return;
    sound->volume = SoundManager::Instance()->IsEffectOn() ? 1.0f : 0.0f;
}

void NonVisualEffect::PlayAni(std::string_view aniname) {
    if (engine::Animation* player = animations.Get()) player->Play(aniname);
}
