// The desktop backend on this machine's dummy audio driver (no sound card needed).

#include "platform/audio/SdlMixerBackend.h"

#include <gtest/gtest.h>

#include "tests/support/TempPath.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "platform/audio/WavFile.h"
#include "platform/log/Log.h"

namespace audio {
namespace {

// Runs the mixer backend on SDL's dummy driver with a short clip written to a temporary folder. A
// test opens the backend, opens a clip through it, hands the clip to a player and then lets time
// pass. Two clocks matter: the mixer runs in real time, so the tests sleep, while delays and
// Position follow the seconds passed to Advance. Only one mixer can be open, so each test must let
// go of its backend, players and clips before the next one starts.
class SdlMixerBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before Open, because SDL takes the driver name from the environment when audio
        // starts. The 1 replaces a value that is already set.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        folder = testsupport::UniqueTempPath("qelvo_sdl_mixer_test");
        std::filesystem::create_directories(folder / "Audio");
        // 0.1 s of a quiet square wave.
        std::vector<std::int16_t> samples(2205);
        // 2205 samples at 22050 per second last 0.1 s. The sign flips every 50 samples, so one
        // full wave is 100 samples, about 220 Hz.
        for (std::size_t index = 0; index < samples.size(); ++index) {
            samples[index] = (index / 50) % 2 ? 3000 : -3000;
        }
        auto bytes = EncodeWavMono16(samples, 22050);
        std::ofstream(folder / "Audio/beep.wav", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        // Has the right name and extension, so it is found and fails only when it is loaded.
        std::ofstream(folder / "Audio/broken.wav") << "not a wav";
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Polls like the main loop until the player stops (or two seconds pass).
    static bool StopsWithin2Seconds(AudioBackend& backend, const ClipPlayer& player) {
        // 200 frames of 10 ms make the two seconds. The sleep gives the mixer real time and
        // Advance moves the backend's own clock by the same amount.
        for (int frame = 0; frame < 200 && player.IsPlaying(); ++frame) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            backend.Advance(0.01);
        }
        return !player.IsPlaying();
    }

    std::filesystem::path folder;
};

TEST_F(SdlMixerBackendTest, OpensPlaysAClipAndReportsWhenItHasEnded) {
    std::string failure;
    auto backend = SdlMixerBackend::Open({folder}, failure);
    ASSERT_NE(backend, nullptr) << failure;

    auto clip = backend->OpenClip("Audio/beep");
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->Seconds(), 0.1, 0.001);
    {
        logging::Capture capture;
        EXPECT_EQ(backend->OpenClip("Audio/broken"), nullptr);
        EXPECT_TRUE(capture.Contains("cannot load"));
    }

    auto player = backend->CreatePlayer();
    player->SetClip(clip);
    player->SetVolume(0.5f);
    player->Play();
    EXPECT_TRUE(player->IsPlaying());
    // No Advance has been called since Play, so the position is still exactly zero.
    EXPECT_EQ(player->Position(), 0.0);
    EXPECT_TRUE(StopsWithin2Seconds(*backend, *player));

    // A second player at the same time gets a channel of its own.
    auto other = backend->CreatePlayer();
    other->SetClip(clip);
    player->Play();
    other->Play();
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_TRUE(other->IsPlaying());
    // Stopping one player must not cut off the other, although both play the same clip.
    player->Stop();
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_TRUE(other->IsPlaying());
    EXPECT_TRUE(StopsWithin2Seconds(*backend, *other));
}

TEST_F(SdlMixerBackendTest, DelayedStartWaitsForTheMainLoopsTime) {
    std::string failure;
    auto backend = SdlMixerBackend::Open({folder}, failure);
    ASSERT_NE(backend, nullptr) << failure;
    auto player = backend->CreatePlayer();
    player->SetClip(backend->OpenClip("Audio/beep"));

    player->PlayDelayed(0.5);
    // Twice the clip's length in real time. Had the delay been ignored, the clip would already be
    // over.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    backend->Advance(0.25);
    // A player waiting for its delayed start counts as playing, with its position held at zero.
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(player->Position(), 0.0);
    // 0.25 and 0.25 reach the delay of 0.5, so the clip starts here.
    backend->Advance(0.25);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_TRUE(StopsWithin2Seconds(*backend, *player));

    player->PlayDelayed(0.5);
    player->Stop();
    // Goes well past the delay, to show that Stop also cancelled the start that was still waiting.
    backend->Advance(1.0);
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(SdlMixerBackendTest, LoopingClipPlaysUntilStopped) {
    std::string failure;
    auto backend = SdlMixerBackend::Open({folder}, failure);
    ASSERT_NE(backend, nullptr) << failure;
    auto player = backend->CreatePlayer();
    player->SetClip(backend->OpenClip("Audio/beep"));
    player->SetLoop(true);
    player->Play();
    // Three times the clip's length, so without the loop it would have ended.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    backend->Advance(0.25);
    EXPECT_TRUE(player->IsPlaying());
    // 0.25 s into a clip of 0.1 s is two full rounds and 0.05 s of the third.
    EXPECT_NEAR(player->Position(), 0.05, 1e-9);
    player->Stop();
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(SdlMixerBackendTest, OnlyOneMixerOpensAtATime) {
    std::string failure;
    auto first = SdlMixerBackend::Open({folder}, failure);
    ASSERT_NE(first, nullptr) << failure;
    EXPECT_EQ(SdlMixerBackend::Open({folder}, failure), nullptr);
    EXPECT_EQ(failure, "the mixer is already open");
    // Players and clips may outlive the backend: the mixer closes after the last of them.
    auto player = first->CreatePlayer();
    // The clip is passed on without keeping a handle here, so after the backend goes the player is
    // the last to hold the mixer open.
    player->SetClip(first->OpenClip("Audio/beep"));
    first.reset();
    player->Play();
    EXPECT_TRUE(player->IsPlaying());
    // Must come before the next Open, which would otherwise be refused as above.
    player.reset();
    EXPECT_NE(SdlMixerBackend::Open({folder}, failure), nullptr) << failure;
}

TEST_F(SdlMixerBackendTest, DesktopAudioFallsBackToSilenceWithOneLogLine) {
    struct Case {
        const char* driver;
        bool useDevice;
        const char* expectedName;
    };
    // The second case fails to open a device, and the third does not ask for one although the
    // driver would work. Both must end in the null backend.
    const Case cases[] = {
        {"dummy", true, "sdl-mixer"},
        {"no_such_driver", true, "null"},
        {"dummy", false, "null"},
    };
    for (const auto& test : cases) {
        // Replaces the driver that SetUp chose, and SetUp puts the dummy back before another test
        // runs.
        setenv("SDL_AUDIODRIVER", test.driver, 1);
        logging::Capture capture;
        auto backend = OpenDesktopAudio({folder}, test.useDevice);
        ASSERT_NE(backend, nullptr);
        EXPECT_EQ(backend->Name(), test.expectedName) << test.driver;
        // Exactly one line when falling back and none when the device opens.
        EXPECT_EQ(capture.Lines().size(), backend->Name() == "null" ? 1u : 0u) << test.driver;
        // Either way the clips open and play.
        auto player = backend->CreatePlayer();
        player->SetClip(backend->OpenClip("Audio/beep"));
        player->Play();
        EXPECT_TRUE(player->IsPlaying()) << test.driver;
    }
}

}  // namespace
}  // namespace audio
