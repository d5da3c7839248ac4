#pragma once
// One sound clip loaded by a backend. Clips are shared: every player holding one keeps it alive.

#include <string>

namespace audio {

class AudioClip {
public:
    AudioClip(std::string assetPath, double seconds) : assetPath(std::move(assetPath)), seconds(seconds) {}
    virtual ~AudioClip() = default;
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // The path it was opened by, e.g. "Audio/sound_popup".
    const std::string& AssetPath() const { return assetPath; }
    // Length of one pass through the clip.
    double Seconds() const { return seconds; }

private:
    std::string assetPath;
    double seconds;
};

}  // namespace audio
