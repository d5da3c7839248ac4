// Timing of the null backend and the recording fake (they share one simulated player).

#include <gtest/gtest.h>

#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/RecordingAudioBackend.h"

namespace audio {
namespace {

using Action = AudioCall::Action;

// Each test starts with a fresh backend, one half-second clip and one player that already has the
// clip set. The player is declared after the backend, so it is destroyed first.
class SimulatedPlayback : public ::testing::Test {
protected:
    SimulatedPlayback() {
        backend.AddClip("Audio/popup", 0.5);
        player = backend.CreatePlayer();
        player->SetClip(backend.OpenClip("Audio/popup"));
    }

    RecordingAudioBackend backend;
    std::unique_ptr<ClipPlayer> player;
};

TEST_F(SimulatedPlayback, PlaysForTheClipsLengthFromPositionZero) {
    EXPECT_FALSE(player->IsPlaying());
    player->Play();
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(player->Position(), 0.0);
    backend.Advance(0.25);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(player->Position(), 0.25);
    // The two steps add up to 0.5, exactly the clip's length. Reaching the end already counts as
    // ended, and the position returns to 0 instead of staying at 0.5. Quarters are exact in
    // binary, so comparing doubles for equality works.
    backend.Advance(0.25);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(player->Position(), 0.0);
}

TEST_F(SimulatedPlayback, DelayedStartCountsAsPlayingAtZeroUntilItBegins) {
    player->PlayDelayed(1.0);
    EXPECT_TRUE(player->IsPlaying());
    backend.Advance(0.75);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(player->Position(), 0.0);
    // One step crosses the start: 0.75 + 0.5 = 1.25, which is 0.25 past the delay of 1.0, and that
    // remainder must count as played time.
    backend.Advance(0.5);
    EXPECT_EQ(player->Position(), 0.25);
    backend.Advance(0.25);
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(SimulatedPlayback, PlayRestartsAndStopEndsAndLoopNeverEnds) {
    player->Play();
    backend.Advance(0.375);
    player->Play();
    EXPECT_EQ(player->Position(), 0.0);
    player->Stop();
    EXPECT_FALSE(player->IsPlaying());

    player->SetLoop(true);
    player->Play();
    // Two whole passes of 0.5 plus 0.25, so the looping position wraps to 0.25.
    backend.Advance(1.25);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(player->Position(), 0.25);
}

TEST_F(SimulatedPlayback, WithoutAClipNothingPlays) {
    auto empty = backend.CreatePlayer();
    empty->Play();
    EXPECT_FALSE(empty->IsPlaying());
    // Setting a null clip takes away the one given by the fixture.
    player->SetClip(nullptr);
    player->Play();
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(backend.OpenClip("Audio/missing"), nullptr);
}

TEST_F(SimulatedPlayback, RecordsEveryCallWithPlayerClipArgumentAndTime) {
    auto second = backend.CreatePlayer();
    // Whatever the setup logged is dropped, so the list compared below begins with the SetVolume
    // call.
    backend.ClearCalls();
    backend.Advance(0.5);
    player->SetVolume(1.5f);
    player->PlayDelayed(0.25);
    second->SetLoop(true);
    second->Play();
    backend.Advance(0.125);
    player->Stop();

    struct Expected {
        double time;
        int player;
        Action action;
        const char* clip;
        double argument;
    };
    // The volume is logged after clamping (1.5 becomes 1.0), a true flag as 1.0, and a call
    // without an argument as 0.0. The second player has no clip, so its name is empty, yet its
    // Play is still logged. Stop comes at 0.5 + 0.125 = 0.625.
    const Expected expected[] = {
        {0.5, 0, Action::SetVolume, "Audio/popup", 1.0},
        {0.5, 0, Action::PlayDelayed, "Audio/popup", 0.25},
        {0.5, 1, Action::SetLoop, "", 1.0},
        {0.5, 1, Action::Play, "", 0.0},
        {0.625, 0, Action::Stop, "Audio/popup", 0.0},
    };
    const auto& calls = backend.Calls();
    ASSERT_EQ(calls.size(), std::size(expected));
    for (std::size_t index = 0; index < calls.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(calls[index].time, expected[index].time);
        EXPECT_EQ(calls[index].player, expected[index].player);
        EXPECT_EQ(calls[index].action, expected[index].action);
        EXPECT_EQ(calls[index].clip, expected[index].clip);
        EXPECT_EQ(calls[index].argument, expected[index].argument);
    }
    // PlayDelayed is an action of its own, so only the second player's Play is counted.
    EXPECT_EQ(backend.CallsOf(Action::Play).size(), 1u);
    EXPECT_EQ(backend.CallsOf(Action::Stop, "Audio/popup").size(), 1u);
    EXPECT_EQ(player->Volume(), 1.0f);
}

TEST(NullAudioBackend, OpensClipFilesWithTheirLengthOnce) {
    NullAudioBackend backend({QELVO_GENERATED_ASSETS_DIR});
    auto clip = backend.OpenClip("Audio/sound_popup");
    ASSERT_NE(clip, nullptr);
    EXPECT_GT(clip->Seconds(), 0.05);
    EXPECT_LT(clip->Seconds(), 1.0);
    // Opening the same name again must give the same clip object, not a second copy.
    EXPECT_EQ(backend.OpenClip("Audio/sound_popup"), clip);
    EXPECT_EQ(backend.OpenClip("Audio/no_such_clip"), nullptr);

    auto player = backend.CreatePlayer();
    player->SetClip(clip);
    player->Play();
    backend.Advance(clip->Seconds() / 2);
    EXPECT_TRUE(player->IsPlaying());
    // Half a length plus a whole one is well past the end, whatever the file's length is.
    backend.Advance(clip->Seconds());
    EXPECT_FALSE(player->IsPlaying());
}

}  // namespace
}  // namespace audio
