// The sound manager on the recording audio fake: which requests start a sound, and the switches.

#include <gtest/gtest.h>

#include <string>

#include "core/sound/SoundManager.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/engine/testing/TestEngine.h"
#include "platform/prefs/MemoryPreferenceStore.h"

namespace {

using Effect = SoundManager::EffectType;
using Action = audio::AudioCall::Action;

class SoundManagerTest : public ::testing::Test {
protected:
    SoundManagerTest() {
        // Every effect clip but the warning, 1 s each, and one music clip.
        for (const char* name : {"clear", "lose", "sound_ball_collect", "sound_brick_missileplus", "sound_rovivo_turn",
                                 "sound_btn_cancel", "sound_btn_nomal", "sound_popup", "sound_reward",
                                 "sound_shop_ball_sell", "sound_brick_hit", "sound_Item_xy"}) {
            // At 60 frames a second each effect clip lasts 60 frames, and the frame counts in the
            // tests rely on that.
            backend.AddClip(std::string("Audio/") + name, 1.0);
        }
        backend.AddClip("Audio/bgm/None", 10.0);
        audio::SetCurrent(&backend);
        prefs::SetCurrent(&store);
    }
    ~SoundManagerTest() override {
        audio::SetCurrent(nullptr);
        prefs::SetCurrent(nullptr);
    }

    // A test that wants other stored switches must write them before calling this, since the
    // manager reads them when it is made.
    SoundManager& Ready() {
        SoundManager* sound = SoundManager::Instance();
        sound->Initialize();
        engine.RunFrames(1);  // the manager takes frame hooks from here on
        return *sound;
    }
    // Adds immediate and scheduled starts, because a request can lead to either. PlayEffect's
    // answer is not enough: it can be true although nothing was started.
    std::size_t Starts(const std::string& clip) const {
        return backend.CallsOf(Action::Play, clip).size() + backend.CallsOf(Action::PlayDelayed, clip).size();
    }

    // The engine is declared last and so destroyed first, which means the manager's object goes
    // while the backend and the store still exist. By then the destructor above has already
    // cleared both global pointers.
    audio::RecordingAudioBackend backend;
    prefs::MemoryPreferenceStore store;
    engine::testing::TestEngine engine;
};

// Asks for the manager without Ready(), so it exists but has no players. Its requests answer
// false, and its switches change neither the state nor the store.
TEST_F(SoundManagerTest, RefusesEverythingBeforeInitialize) {
    SoundManager* sound = SoundManager::Instance();
    EXPECT_FALSE(sound->PlayEffect(Effect::sound_popup));
    EXPECT_FALSE(sound->PlayEffect_ver2(Effect::sound_brick_hit, 0.07f));
    EXPECT_FALSE(sound->PlayMusic(SoundManager::MusicType::None));
    EXPECT_FALSE(sound->StopMusic());
    sound->TurnMusicOff();
    sound->TurnEffectOff();
    EXPECT_TRUE(sound->IsMusicOn());
    EXPECT_FALSE(store.HasKey("MusicOn")) << "a switch before Initialize writes nothing";
    EXPECT_EQ(backend.PlayerCount(), 0);
    EXPECT_TRUE(sound->GetObject()->IsKeptAcrossScenes());
}

TEST_F(SoundManagerTest, EffectKindsStartOncePerFrame) {
    SoundManager& sound = Ready();
    EXPECT_TRUE(sound.PlayEffect(Effect::sound_popup));
    EXPECT_FALSE(sound.PlayEffect(Effect::sound_popup)) << "same kind twice in a frame";
    EXPECT_TRUE(sound.PlayEffect(Effect::sound_reward)) << "another kind in the same frame";
    EXPECT_FALSE(sound.PlayEffect(Effect::sound_warning)) << "a kind without a clip";
    EXPECT_FALSE(sound.PlayEffect(Effect::None));
    EXPECT_EQ(Starts("Audio/sound_popup"), 1u);

    // The limit is per frame, not per clip: one frame later the 1 s clip is still sounding, yet
    // the request is accepted and starts it again.
    engine.RunFrames(1);
    EXPECT_TRUE(sound.PlayEffect(Effect::sound_popup)) << "playing past its start: restarts";
    EXPECT_EQ(Starts("Audio/sound_popup"), 2u);
}

TEST_F(SoundManagerTest, DelayedRequestsOpenAWindow) {
    SoundManager& sound = Ready();
    // Delay 1 without a delayed start: plays at once, then drops delayed requests for 1 s.
    EXPECT_TRUE(sound.PlayEffect(Effect::clear, 1.0f, false));
    // 30 frames are 0.5 s, half of the window.
    engine.RunFrames(30);
    EXPECT_TRUE(sound.PlayEffect(Effect::clear, 1.0f, false)) << "dropped, yet answered true";
    EXPECT_EQ(Starts("Audio/clear"), 1u) << "0.5 s later, inside the window";
    engine.RunFrames(1);
    EXPECT_TRUE(sound.PlayEffect(Effect::clear, 0.0f, false));
    EXPECT_EQ(Starts("Audio/clear"), 2u) << "a request without delay ignores the window";
    engine.RunFrames(1);
    // About 32 frames, or 0.53 s, have passed since the window opened, so it is ClearEffect and
    // not time that lets the next delayed request through.
    sound.ClearEffect();
    EXPECT_TRUE(sound.PlayEffect(Effect::clear, 1.0f, false));
    EXPECT_EQ(Starts("Audio/clear"), 3u) << "after ClearEffect";

    // A delayed start is scheduled, and the player counts as just started until it sounds.
    EXPECT_TRUE(sound.PlayEffect(Effect::lose, 0.5f, true));
    const auto delayed = backend.CallsOf(Action::PlayDelayed, "Audio/lose");
    ASSERT_EQ(delayed.size(), 1u);
    EXPECT_EQ(delayed[0].argument, 0.5);
    // 10 frames are 0.17 s, short of the 0.5 s delay. The 40 that follow bring the total to 0.83
    // s, past the end of the window.
    engine.RunFrames(10);
    EXPECT_FALSE(sound.PlayEffect(Effect::lose)) << "its delayed start is still pending";
    engine.RunFrames(40);
    EXPECT_TRUE(sound.PlayEffect(Effect::lose, 0.5f, true)) << "window closed after 0.5 s of game time";
    EXPECT_EQ(Starts("Audio/lose"), 2u);
}

// Starting music stops the manager's routines, those of pending windows too: the windows close with
// them, or that clip's delayed requests would be dropped for the rest of the run.
TEST_F(SoundManagerTest, StoppedRoutinesLeaveNoWindowOpen) {
    SoundManager& sound = Ready();
    EXPECT_TRUE(sound.PlayEffect(Effect::sound_reward, 1.0f, false));
    // Music starts while the 1 s window is still open, which stops the routine that would have
    // closed it. The 120 frames then last 2 s, longer than the window. The final request would
    // answer true even if it were dropped, so the number of starts decides.
    EXPECT_TRUE(sound.PlayMusic(SoundManager::MusicType::None));
    engine.RunFrames(120);
    EXPECT_TRUE(sound.PlayEffect(Effect::sound_reward, 1.0f, false));
    EXPECT_EQ(Starts("Audio/sound_reward"), 2u);
}

// There are two channels, one for brick hits and one for line items, each with a window as long as
// its request asked for. Inside an open window a request is refused with false, unlike the dropped
// delayed requests of PlayEffect.
TEST_F(SoundManagerTest, HitChannelsStartOneSoundPerWindow) {
    SoundManager& sound = Ready();
    EXPECT_TRUE(sound.PlayEffect_ver2(Effect::sound_brick_hit, 0.07f));
    EXPECT_FALSE(sound.PlayEffect_ver2(Effect::sound_brick_hit, 0.07f)) << "same frame";
    EXPECT_FALSE(sound.PlayEffect_ver2(Effect::clear, 0.07f)) << "clear shares the brick channel";
    EXPECT_TRUE(sound.PlayEffect_ver2(Effect::sound_Item_xy, 0.15f)) << "the line-item channel is apart";
    EXPECT_FALSE(sound.PlayEffect_ver2(Effect::sound_popup, 0.07f)) << "not a hit sound";

    engine.RunFrames(4);  // 0.0667 s
    EXPECT_FALSE(sound.PlayEffect_ver2(Effect::sound_brick_hit, 0.07f)) << "window not yet over";
    // With the time scale at zero the ten frames add no game time, so the window still stands at
    // 0.0667 of its 0.07 s.
    engine.SetTimeScale(0.0f);
    engine.RunFrames(10);
    EXPECT_FALSE(sound.PlayEffect_ver2(Effect::sound_brick_hit, 0.07f)) << "windows stand while time stands";
    engine.SetTimeScale(1.0f);
    engine.RunFrames(1);  // 0.0833 s
    EXPECT_TRUE(sound.PlayEffect_ver2(Effect::sound_brick_hit, 0.07f)) << "window over";
    // 0.0833 s have passed, which is enough for the 0.07 s window but not for this one of 0.15 s.
    EXPECT_FALSE(sound.PlayEffect_ver2(Effect::sound_Item_xy, 0.15f)) << "its own window still open";
    EXPECT_EQ(backend.CallsOf(Action::Play, "Audio/sound_brick_hit").size(), 2u);
    EXPECT_EQ(backend.CallsOf(Action::Play, "Audio/sound_Item_xy").size(), 1u);
}

TEST_F(SoundManagerTest, HitBankOfThirtyPlayersWhenFull) {
    SoundManager& sound = Ready();
    // A window of 0 closes at the next frame; 1 s clips keep their players busy for 60 frames.
    for (int hit = 0; hit < SoundManager::kHitPlayerCount; ++hit) {
        ASSERT_TRUE(sound.PlayEffect_ver2(Effect::sound_brick_hit, 0.0f));
        engine.RunFrames(1);
    }
    EXPECT_TRUE(sound.PlayEffect_ver2(Effect::sound_brick_hit, 0.0f)) << "all busy: true, not heard";
    EXPECT_EQ(backend.CallsOf(Action::Play, "Audio/sound_brick_hit").size(), 30u);
    // Brings the count to 61 frames, so the first player's clip is over and that player can take
    // the next hit.
    engine.RunFrames(31);
    EXPECT_TRUE(sound.PlayEffect_ver2(Effect::sound_brick_hit, 0.0f));
    EXPECT_EQ(backend.CallsOf(Action::Play, "Audio/sound_brick_hit").size(), 31u) << "a finished player is reused";
}

TEST_F(SoundManagerTest, SwitchesAreKeptInThePreferences) {
    // Must come before Ready(), because the stored switch is read when the manager is made.
    store.SetInt("MusicOn", 0);
    SoundManager& sound = Ready();
    EXPECT_FALSE(sound.IsMusicOn()) << "read when the manager is made";
    EXPECT_TRUE(sound.IsEffectOn()) << "on by default";

    sound.TurnMusicOn(false);
    EXPECT_EQ(store.GetInt("MusicOn", -1), 1);
    EXPECT_TRUE(sound.PlayMusic(SoundManager::MusicType::None));
    ASSERT_NE(sound.GetPlayMusic(), nullptr);
    EXPECT_TRUE(sound.GetPlayMusic()->IsPlaying());
    // 20 frames are 0.33 s, just past the 0.3 s fade.
    engine.RunFrames(20);
    EXPECT_EQ(sound.GetPlayMusic()->Volume(), 1.0f) << "faded in after 0.3 s";
    sound.TurnMusicOff();
    EXPECT_EQ(store.GetInt("MusicOn", -1), 0);
    EXPECT_FALSE(sound.GetPlayMusic()->IsPlaying());

    EXPECT_TRUE(sound.PlayEffect(Effect::sound_popup));
    EXPECT_TRUE(sound.PlayEffect_ver2(Effect::sound_brick_hit, 0.07f));
    sound.TurnEffectOff();
    EXPECT_EQ(store.GetInt("EffectOn", -1), 0);
    EXPECT_EQ(backend.CallsOf(Action::Stop, "Audio/sound_popup").size(), 1u) << "per-kind players stop";
    EXPECT_TRUE(backend.CallsOf(Action::Stop, "Audio/sound_brick_hit").empty()) << "the hit bank plays on";
    // Forgets the earlier starts, so the counts below cover only what happens after effects were
    // switched off.
    backend.ClearCalls();
    // 10 frames are 0.17 s, so the 0.07 s hit window is over and cannot be what keeps the next hit
    // silent.
    engine.RunFrames(10);
    EXPECT_TRUE(sound.PlayEffect(Effect::sound_reward)) << "effects off: true";
    EXPECT_TRUE(sound.PlayEffect_ver2(Effect::sound_brick_hit, 0.07f)) << "effects off: true";
    EXPECT_EQ(backend.CallsOf(Action::Play).size(), 0u) << "and nothing plays";
    sound.TurnEffectOn();
    EXPECT_EQ(store.GetInt("EffectOn", -1), 1);
    // Falls in the same frame as the request made while effects were off, so that silent request
    // did not use up the kind's one start per frame.
    EXPECT_TRUE(sound.PlayEffect(Effect::sound_reward));
    EXPECT_EQ(backend.CallsOf(Action::Play).size(), 1u);
}

}  // namespace
