#pragma once
// The sound of a game-screen button that took its press.

#include "core/sound/SoundManager.h"

inline void PlayButtonSound() { SoundManager::Instance()->PlayEffect(SoundManager::EffectType::sound_btn_nomal); }
