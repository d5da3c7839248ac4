#include "platform/audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>

#include "platform/log/Log.h"

namespace audio {
namespace {

constexpr int maximumChannels = 256;
constexpr int firstChannelCount = 16;

// Written by the mixer thread when a channel ends (naturally or halted), read on the main loop.
std::array<std::atomic<std::uint32_t>, maximumChannels> finishedCounts{};
std::atomic<bool> deviceOpen{false};

void OnChannelFinished(int channel) {
    if (channel >= 0 && channel < maximumChannels) {
        finishedCounts[std::size_t(channel)].fetch_add(1, std::memory_order_release);
    }
}

std::uint32_t FinishedCount(int channel) {
    return finishedCounts[std::size_t(channel)].load(std::memory_order_acquire);
}

int MixerVolume(float volume) { return int(std::lround(volume * MIX_MAX_VOLUME)); }

}  // namespace

class SdlClipPlayer;

// The open mixer: shared by the backend, its clips and its players, so that it closes after the last.
class SdlMixerDevice {
public:
    SdlMixerDevice() = default;
    ~SdlMixerDevice() {
        Mix_HaltChannel(-1);
        Mix_ChannelFinished(nullptr);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        deviceOpen = false;
    }
    SdlMixerDevice(const SdlMixerDevice&) = delete;
    SdlMixerDevice& operator=(const SdlMixerDevice&) = delete;

    // A channel of its own for one player; -1 (logged) when every channel is taken.
    int AcquireChannel() {
        auto free = std::find(channelTaken.begin(), channelTaken.end(), false);
        if (free == channelTaken.end()) {
            int count = int(channelTaken.size());
            if (count >= maximumChannels) {
                logging::Warning("Audio: all {0} mixer channels are taken", maximumChannels);
                return -1;
            }
            int grown = std::min(maximumChannels, std::max(firstChannelCount, count * 2));
            Mix_AllocateChannels(grown);
            channelTaken.resize(std::size_t(grown), false);
            free = channelTaken.begin() + count;
        }
        *free = true;
        return int(free - channelTaken.begin());
    }
    void ReleaseChannel(int channel) {
        if (channel >= 0 && channel < int(channelTaken.size())) {
            channelTaken[std::size_t(channel)] = false;
        }
    }

    void AddPending(SdlClipPlayer* player) {
        if (std::find(pending.begin(), pending.end(), player) == pending.end()) {
            pending.push_back(player);
        }
    }
    void RemovePending(SdlClipPlayer* player) { std::erase(pending, player); }
    void Advance(double seconds);

    double clock = 0.0;

private:
    std::vector<bool> channelTaken;
    std::vector<SdlClipPlayer*> pending;  // players with a delayed start, in request order
};

class SdlClip : public AudioClip {
public:
    SdlClip(std::string assetPath, double seconds, Mix_Chunk* chunk, std::shared_ptr<SdlMixerDevice> device)
        : AudioClip(std::move(assetPath), seconds), chunk(chunk), device(std::move(device)) {}
    ~SdlClip() override { Mix_FreeChunk(chunk); }

    Mix_Chunk* chunk;

private:
    std::shared_ptr<SdlMixerDevice> device;
};

class SdlClipPlayer : public ClipPlayer {
public:
    explicit SdlClipPlayer(std::shared_ptr<SdlMixerDevice> device) : device(std::move(device)) {}
    ~SdlClipPlayer() override {
        Stop();
        device->ReleaseChannel(channel);
    }

    void SetClip(std::shared_ptr<const AudioClip> newClip) override {
        Stop();
        mixerClip = dynamic_cast<const SdlClip*>(newClip.get());
        if (newClip && !mixerClip) {
            logging::Warning("Audio: clip {0} is not a mixer clip", newClip->AssetPath());
            newClip = nullptr;
        }
        clip = std::move(newClip);
    }
    const std::shared_ptr<const AudioClip>& Clip() const override { return clip; }

    void Play() override {
        CancelPending();
        StartNow();
    }
    void PlayDelayed(double seconds) override {
        if (seconds <= 0.0) {
            Play();
            return;
        }
        if (!clip) {
            return;
        }
        Halt();
        pending = true;
        dueTime = device->clock + seconds;
        device->AddPending(this);
    }
    void Stop() override {
        CancelPending();
        Halt();
    }

    bool IsPlaying() const override {
        return pending || (started && FinishedCount(channel) == baselineFinished);
    }
    double Position() const override {
        if (pending || !IsPlaying()) {
            return 0.0;
        }
        double elapsed = device->clock - startClock;
        if (playingLoop && clip->Seconds() > 0.0) {
            return std::fmod(elapsed, clip->Seconds());
        }
        return std::min(elapsed, clip->Seconds());
    }

    void SetLoop(bool newLoop) override { loop = newLoop; }
    bool Loop() const override { return loop; }

    void SetVolume(float newVolume) override {
        volume = std::clamp(newVolume, 0.0f, 1.0f);
        if (channel >= 0) {
            Mix_Volume(channel, MixerVolume(volume));
        }
    }
    float Volume() const override { return volume; }

    double DueTime() const { return dueTime; }

    void StartNow() {
        pending = false;
        if (!clip) {
            return;
        }
        if (channel < 0 && (channel = device->AcquireChannel()) < 0) {
            return;
        }
        Halt();
        // Read after the halt: halting counts as finishing, and the count must only move when this play ends.
        baselineFinished = FinishedCount(channel);
        Mix_Volume(channel, MixerVolume(volume));
        if (Mix_PlayChannel(channel, mixerClip->chunk, loop ? -1 : 0) < 0) {
            logging::Warning("Audio: cannot play {0}: {1}", clip->AssetPath(), Mix_GetError());
            return;
        }
        started = true;
        playingLoop = loop;
        startClock = device->clock;
    }

private:
    void CancelPending() {
        if (pending) {
            pending = false;
            device->RemovePending(this);
        }
    }
    void Halt() {
        if (started) {
            Mix_HaltChannel(channel);
            started = false;
        }
    }

    std::shared_ptr<SdlMixerDevice> device;
    std::shared_ptr<const AudioClip> clip;
    const SdlClip* mixerClip = nullptr;
    int channel = -1;
    bool pending = false;
    double dueTime = 0.0;
    bool started = false;
    bool playingLoop = false;
    std::uint32_t baselineFinished = 0;
    double startClock = 0.0;
    bool loop = false;
    float volume = 1.0f;
};

void SdlMixerDevice::Advance(double seconds) {
    clock += std::max(0.0, seconds);
    std::vector<SdlClipPlayer*> due;
    for (auto* player : pending) {
        if (player->DueTime() <= clock) {
            due.push_back(player);
        }
    }
    for (auto* player : due) {
        RemovePending(player);
        player->StartNow();
    }
}

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(std::vector<std::filesystem::path> assetRoots,
                                                       std::string& failure) {
    if (deviceOpen.exchange(true)) {
        failure = "the mixer is already open";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        failure = SDL_GetError();
        deviceOpen = false;
        return nullptr;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        failure = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        deviceOpen = false;
        return nullptr;
    }
    Mix_AllocateChannels(0);
    Mix_ChannelFinished(OnChannelFinished);
    return std::unique_ptr<SdlMixerBackend>(
        new SdlMixerBackend(std::move(assetRoots), std::make_shared<SdlMixerDevice>()));
}

SdlMixerBackend::SdlMixerBackend(std::vector<std::filesystem::path> assetRoots, std::shared_ptr<SdlMixerDevice> device)
    : locator(std::move(assetRoots)), device(std::move(device)) {}

SdlMixerBackend::~SdlMixerBackend() = default;

std::shared_ptr<const AudioClip> SdlMixerBackend::OpenClip(std::string_view assetPath) {
    if (auto known = clips.find(assetPath); known != clips.end()) {
        return known->second;
    }
    auto file = locator.Find(assetPath);
    if (!file) {
        return nullptr;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(file->c_str());
    if (!chunk) {
        logging::Warning("Audio: cannot load {0}: {1}", file->string(), Mix_GetError());
        return nullptr;
    }
    int frequency = 0;
    int channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    const double bytesPerSecond = double(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    const double seconds = bytesPerSecond > 0.0 ? chunk->alen / bytesPerSecond : 0.0;
    auto clip = std::make_shared<const SdlClip>(std::string(assetPath), seconds, chunk, device);
    clips.emplace(std::string(assetPath), clip);
    return clip;
}

std::unique_ptr<ClipPlayer> SdlMixerBackend::CreatePlayer() { return std::make_unique<SdlClipPlayer>(device); }

void SdlMixerBackend::Advance(double seconds) { device->Advance(seconds); }

}  // namespace audio
