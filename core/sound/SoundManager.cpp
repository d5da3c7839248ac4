/*
 * Plays music and effects through the audio backend. Initialize() must come first, since the play
 * and switch methods do nothing before it. Music has two looping players, musics[0] being the
 * current one, and routines fade between them. PlayEffect() uses one player per loaded kind and
 * holds back repeats through playingClips, while PlayEffect_ver2() shares a bank of players and
 * holds back repeats with windows that OnFrame() ages. The on/off flags are read from the
 * preferences in OnCreate() and saved by the switches.
 */
#include "core/sound/SoundManager.h"

#include <algorithm>
#include <string>

#include "platform/audio/AudioBackend.h"
#include "platform/engine/Time.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

constexpr std::string_view kMusicKey = "MusicOn";
constexpr std::string_view kEffectKey = "EffectOn";

std::shared_ptr<const audio::AudioClip> LoadClip(std::string_view folder, std::string_view name) {
    std::string path(folder);
    path += '/';
    path += name;
    return audio::Current().OpenClip(path);
}

}  // namespace

// These names are also clip names: Initialize() opens "Audio/" plus the name, so a changed
// spelling changes which clip is looked for.
std::string_view SoundManager::NameOf(EffectType kind) {
    switch (kind) {
        case EffectType::None: return "None";
        case EffectType::clear: return "clear";
        case EffectType::lose: return "lose";
        case EffectType::sound_ball_collect: return "sound_ball_collect";
        case EffectType::sound_brick_missileplus: return "sound_brick_missileplus";
        case EffectType::sound_rovivo_turn: return "sound_rovivo_turn";
        case EffectType::sound_btn_cancel: return "sound_btn_cancel";
        case EffectType::sound_btn_nomal: return "sound_btn_nomal";
        case EffectType::sound_popup: return "sound_popup";
        case EffectType::sound_reward: return "sound_reward";
        case EffectType::sound_warning: return "sound_warning";
        case EffectType::sound_shop_ball_sell: return "sound_shop_ball_sell";
        case EffectType::Count: return "Count";
        case EffectType::sound_brick_hit: return "sound_brick_hit";
        case EffectType::sound_Item_xy: return "sound_Item_xy";
    }
    return "None";
}

std::string_view SoundManager::NameOf(MusicType kind) { return kind == MusicType::Count ? "Count" : "None"; }

void SoundManager::OnCreate() {
    engine::KeepAcrossScenes(GetObject());
    // A preference never saved reads as 1, so sound starts switched on; a stored value other than
    // 1 means off.
    musicOn = prefs::Current().GetInt(kMusicKey, 1) == 1;
    effectOn = prefs::Current().GetInt(kEffectKey, 1) == 1;
}

void SoundManager::OnFrame() {
    audio::Current().Advance(engine::Time::RealDeltaTime());
    const float seconds = engine::Time::DeltaTime();
    AgeWindows(NewplayingClips, seconds);
    AgeWindows(NewplayingClips_item, seconds);
}

// A window closes only once its age exceeds its length: with 0.25 s and frames of 0.125 s it is
// still open after two frames and goes on the third.
void SoundManager::AgeWindows(std::vector<newplayingClips>& channel, float seconds) {
    for (newplayingClips& entry : channel) entry.m_acctime += seconds;
    std::erase_if(channel, [](const newplayingClips& entry) { return entry.m_acctime > entry.m_aimtime; });
}

void SoundManager::Initialize() {
    if (initialized) return;
    audio::AudioBackend& backend = audio::Current();
    for (auto& music : musics) {
        music = backend.CreatePlayer();
        music->SetLoop(true);
    }
    for (int value = static_cast<int>(EffectType::clear); value <= static_cast<int>(EffectType::Count); ++value) {
        const auto kind = static_cast<EffectType>(value);
        Clip clip = LoadClip("Audio", NameOf(kind));
        // A kind without a clip gets no entry, and PlayEffect() then answers false for it.
        if (!clip) continue;
        auto player = backend.CreatePlayer();
        player->SetClip(std::move(clip));
        effects2[kind] = std::move(player);
    }
    hiteffects.reserve(kHitPlayerCount);
    // These players start without a clip; PlayEffect_ver2() sets one at each hit, so any of them
    // can play any hit sound.
    for (int index = 0; index < kHitPlayerCount; ++index) hiteffects.push_back(backend.CreatePlayer());
    for (EffectType kind : {EffectType::clear, EffectType::sound_brick_hit, EffectType::sound_Item_xy}) {
        if (Clip clip = LoadClip("Audio", NameOf(kind))) hit_clips[kind] = std::move(clip);
    }
    initialized = true;
}

void SoundManager::TurnMusicOn(bool onlyoption) {
    if (!initialized) return;
    musicOn = true;
    prefs::Current().SetInt(kMusicKey, 1);
    // FadeIn() sets the clip even while music is off, so this starts the track chosen last. With
    // `onlyoption` the setting changes and nothing starts.
    if (!onlyoption && musics[0]->Clip()) musics[0]->Play();
}

void SoundManager::TurnMusicOff() {
    if (!initialized) return;
    musicOn = false;
    prefs::Current().SetInt(kMusicKey, 0);
    // Both players are stopped because a fade may have both sounding.
    for (auto& music : musics) {
        if (music->Clip()) music->Stop();
    }
}

void SoundManager::TurnEffectOn() {
    if (!initialized) return;
    effectOn = true;
    prefs::Current().SetInt(kEffectKey, 1);
}

void SoundManager::TurnEffectOff() {
    if (!initialized) return;
    effectOn = false;
    prefs::Current().SetInt(kEffectKey, 0);
    // The hit bank plays on: its sounds are short.
    for (auto& [kind, player] : effects2) {
        if (player->Clip()) player->Stop();
    }
}

bool SoundManager::PlayEffect(EffectType kind, float delay, bool delaystart) {
    if (!initialized) return false;
    // Switched-off effects count as handled, so the caller gets true, not the false of a missing
    // kind.
    if (!effectOn) return true;
    const auto found = effects2.find(kind);
    if (found == effects2.end()) return false;
    audio::ClipPlayer* player = found->second.get();
    // Started this frame, or a delayed start pending: one start per kind at a time.
    if (player->IsPlaying() && player->Position() == 0.0) return false;
    return StartRoutine(PlayEffectRoutine(player, player->Clip(), delay, delaystart)).IsValid();
}

// A positive delay is also a repeat window: with 0.5, a second call for the same clip 0.3 s later
// ends here unheard. `delaystart` chooses whether the sound itself waits too or starts at once.
// `clip` is taken by value so that it outlives the wait.
engine::Routine SoundManager::PlayEffectRoutine(audio::ClipPlayer* player, Clip clip, float delay, bool delaystart) {
    if (delay <= 0.0f) {
        player->Play();
        co_return;
    }
    if (std::find(playingClips.begin(), playingClips.end(), clip) != playingClips.end()) co_return;
    if (delaystart) {
        player->PlayDelayed(delay);
    } else {
        player->Play();
    }
    playingClips.push_back(clip);
    co_await engine::Wait::Seconds(delay);
    // Looked up again because ClearEffect() may have emptied the list during the wait.
    const auto open = std::find(playingClips.begin(), playingClips.end(), clip);
    if (open != playingClips.end()) playingClips.erase(open);
}

bool SoundManager::PlayEffect_ver2(EffectType kind, float delay) {
    if (!initialized) return false;
    if (!effectOn) return true;
    const auto found = hit_clips.find(kind);
    if (found == hit_clips.end()) return false;
    std::vector<newplayingClips>& channel = kind == EffectType::sound_Item_xy ? NewplayingClips_item : NewplayingClips;
    // One open window blocks the whole channel, whatever the clip: a brick hit with delay 0.1 also
    // turns away `clear` for that time, while sound_Item_xy has its own channel.
    if (!channel.empty()) return false;
    const auto free = std::find_if(hiteffects.begin(), hiteffects.end(), [](const auto& player) {
        return !player->Clip() || !player->IsPlaying();
    });
    // Every player busy: the hit is simply not heard.
    if (free == hiteffects.end()) return true;
    (*free)->SetClip(found->second);
    (*free)->Play();
    // Opened only when a sound really started, so a hit lost to busy players does not block the
    // next one.
    channel.push_back({found->second, delay, 0.0f});
    return true;
}

void SoundManager::ClearEffect() { playingClips.clear(); }

void SoundManager::StopRoutines() {
    StopAllRoutines();
    // A stopped routine never reaches its own erase; a clip left in the list would have its later
    // delayed plays dropped.
    playingClips.clear();
}

bool SoundManager::PlayMusic(MusicType kind) {
    if (!initialized) return false;
    Clip clip = LoadClip("Audio/bgm", NameOf(kind));
    // Checked before anything is stopped, so a missing track leaves the current music and its fade
    // alone.
    if (!clip) return false;
    // An older fade still running would set volumes on the same two players as the new one.
    StopRoutines();
    return StartRoutine(FadeIn(std::move(clip))).IsValid();
}

engine::Routine SoundManager::FadeIn(Clip clip) {
    // Swapping moves the old track to musics[1] and keeps musics[0] the current player, which
    // TurnMusicOn() and FadeOut() rely on.
    std::swap(musics[0], musics[1]);
    audio::ClipPlayer* current = musics[0].get();
    audio::ClipPlayer* previous = musics[1].get();
    current->SetClip(std::move(clip));
    if (!musicOn) {
        // Nothing plays now, but full volume is set for a later TurnMusicOn().
        current->SetVolume(1.0f);
        previous->Stop();
        co_return;
    }
    current->Play();
    for (float elapsed = 0.0f; elapsed < BGM_FADE_DURATION; elapsed += engine::Time::DeltaTime()) {
        // The two volumes add up to 1: a quarter of the way in, the new track is at 0.25 and the
        // old at 0.75.
        const float share = elapsed / BGM_FADE_DURATION;
        current->SetVolume(share);
        previous->SetVolume(1.0f - share);
        co_await engine::Wait::NextFrame();
    }
    // The loop ends without a step at share 1, so the final volume is set here.
    current->SetVolume(1.0f);
    previous->Stop();
}

bool SoundManager::StopMusic() {
    if (!initialized) return false;
    return StartRoutine(FadeOut()).IsValid();
}

engine::Routine SoundManager::FadeOut() {
    audio::ClipPlayer* current = musics[0].get();
    if (!musicOn) {
        current->Stop();
        co_return;
    }
    // Time is added after each frame's wait, so the first step is at full volume and the fade
    // follows elapsed time, not a number of frames.
    for (float elapsed = 0.0f; elapsed < BGM_FADE_DURATION; elapsed += engine::Time::DeltaTime()) {
        current->SetVolume(1.0f - elapsed / BGM_FADE_DURATION);
        co_await engine::Wait::NextFrame();
    }
    current->SetVolume(0.0f);
    current->Stop();
}
