#pragma once
// SoundManager: every sound of the game. Short effects by kind, each on its own player; brick and
// line-item hit sounds on a bank of 30 players, each channel starting at most one sound per window;
// background music on two players that cross-fade. Keeps the player's music and effect switches
// in the preferences "MusicOn" and "EffectOn" (1 on, 0 off, default on).
//
// A kept singleton: made by the start scene, it reads its switches when made; Initialize (once)
// makes the players and loads the clips "Audio/<kind>" from the current audio backend. Until then
// every play request is refused and switch changes are ignored.
//
// It also advances the audio backend once a frame (OnFrame), since the engine has no per-frame
// hook of its own for the audio layer: delayed starts become due and play positions move on.

#include <array>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipPlayer.h"
#include "platform/engine/Routine.h"

class SoundManager : public Singleton<SoundManager> {
public:
    // The names are the clip names.
    enum class EffectType {
        None = 0,
        clear = 1,
        lose = 2,
        sound_ball_collect = 3,
        sound_brick_missileplus = 4,
        sound_rovivo_turn = 5,
        sound_btn_cancel = 6,
        sound_btn_nomal = 7,
        sound_popup = 8,
        sound_reward = 9,
        sound_warning = 10,
        sound_shop_ball_sell = 11,
        Count = 12,
        sound_brick_hit = 13,
        sound_Item_xy = 14,
    };
    enum class MusicType { None = 0, Count = 1 };

    static constexpr float BGM_FADE_DURATION = 0.3f;
    static constexpr int kHitPlayerCount = 30;

    static std::string_view NameOf(EffectType kind);
    static std::string_view NameOf(MusicType kind);

    void OnCreate() override;
    // Ages the hit windows by the frame's game time (and advances the audio backend).
    void OnFrame() override;

    void Initialize();
    bool IsInitialized() const { return initialized; }
    bool IsMusicOn() const { return musicOn; }
    bool IsEffectOn() const { return effectOn; }

    // With `onlyoption` only the switch changes; otherwise the current music plays again.
    void TurnMusicOn(bool onlyoption);
    void TurnMusicOff();
    void TurnEffectOn();
    void TurnEffectOff();

    // One effect kind on its own player. With a delay above 0 the clip's window stays open for
    // `delay` seconds of game time, and delayed requests for it meanwhile are dropped (they still
    // return true); `delaystart` also holds the sound back until the delay has passed.
    bool PlayEffect(EffectType kind, float delay = 0.0f, bool delaystart = false);
    // A hit sound on the bank: false while its channel's window (`delay` seconds of game time
    // since its last sound) is open. The line items have their own channel.
    bool PlayEffect_ver2(EffectType kind, float delay);
    // Closes every open effect window at once.
    void ClearEffect();

    bool PlayMusic(MusicType kind);
    bool StopMusic();
    // The current music player (none before Initialize).
    audio::ClipPlayer* GetPlayMusic() const { return musics[0].get(); }

private:
    using Clip = std::shared_ptr<const audio::AudioClip>;

    // One open hit window.
    struct newplayingClips {
        Clip m_clip;
        float m_aimtime = 0.0f;  // the window, seconds
        float m_acctime = 0.0f;  // game seconds since the sound started
    };

    engine::Routine PlayEffectRoutine(audio::ClipPlayer* player, Clip clip, float delay, bool delaystart);
    engine::Routine FadeIn(Clip clip);
    engine::Routine FadeOut();
    // Stops every routine of the manager. A stopped effect routine never closes its window, so the
    // windows are closed with them: otherwise that clip's delayed requests would be dropped for good.
    void StopRoutines();
    static void AgeWindows(std::vector<newplayingClips>& channel, float seconds);

    std::array<std::unique_ptr<audio::ClipPlayer>, 2> musics;
    std::map<EffectType, std::unique_ptr<audio::ClipPlayer>> effects2;
    bool musicOn = true;
    bool effectOn = true;
    bool initialized = false;
    std::vector<std::unique_ptr<audio::ClipPlayer>> hiteffects;
    std::map<EffectType, Clip> hit_clips;
    std::vector<Clip> playingClips;
    std::vector<newplayingClips> NewplayingClips;       // the brick channel
    std::vector<newplayingClips> NewplayingClips_item;  // the line-item channel
};
