#pragma once
// Silent playback with real timing: used headless and when no sound card opens. Clips are the
// same WAV files the desktop backend plays (their lengths set how long a player plays).

#include <map>
#include <string>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/ClipLocator.h"
#include "platform/audio/SimulatedClipPlayer.h"

namespace audio {

class NullAudioBackend : public AudioBackend {
public:
    explicit NullAudioBackend(std::vector<std::filesystem::path> assetRoots = {});

    std::shared_ptr<const AudioClip> OpenClip(std::string_view assetPath) override;
    std::unique_ptr<ClipPlayer> CreatePlayer() override;
    void Advance(double seconds) override;
    std::string_view Name() const override { return "null"; }

private:
    ClipLocator locator;
    std::shared_ptr<SimulatedTimeline> timeline;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;
};

}  // namespace audio
