#pragma once
// Playback through the sound card with SDL2_mixer: one decoded chunk per clip, one mixer channel
// per player (channels are added as players first play). Delayed starts and play positions run on
// the time the main loop passes to Advance; the mixer thread only counts finished channels, which
// the players read.

#include <map>
#include <string>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/ClipLocator.h"

namespace audio {

class SdlMixerDevice;

class SdlMixerBackend : public AudioBackend {
public:
    // None when the device does not open; `failure` then says why. Only one can be open at a time.
    static std::unique_ptr<SdlMixerBackend> Open(std::vector<std::filesystem::path> assetRoots, std::string& failure);
    ~SdlMixerBackend() override;

    std::shared_ptr<const AudioClip> OpenClip(std::string_view assetPath) override;
    std::unique_ptr<ClipPlayer> CreatePlayer() override;
    void Advance(double seconds) override;
    std::string_view Name() const override { return "sdl-mixer"; }

private:
    SdlMixerBackend(std::vector<std::filesystem::path> assetRoots, std::shared_ptr<SdlMixerDevice> device);

    ClipLocator locator;
    std::shared_ptr<SdlMixerDevice> device;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;
};

}  // namespace audio
