#pragma once
// The popups' three sounds, played at once.

#include "core/sound/SoundManager.h"

namespace popup_sound {

inline void Play(SoundManager::EffectType kind) { SoundManager::Instance()->PlayEffect(kind); }
inline void Opened() { Play(SoundManager::EffectType::sound_popup); }
inline void Confirmed() { Play(SoundManager::EffectType::sound_btn_nomal); }
inline void Cancelled() { Play(SoundManager::EffectType::sound_btn_cancel); }

}  // namespace popup_sound
