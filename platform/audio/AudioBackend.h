#pragma once
// Where sounds come from and go to: opens clips by asset path and makes players. The desktop
// backend plays through the sound card; the null backend keeps the same timing silently (headless,
// no device); a recording fake lets tests see every call.

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipPlayer.h"

namespace audio {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // The clip at `assetPath` ("Audio/clear"), opened once and shared; nullptr when it is missing
    // or damaged (logged).
    virtual std::shared_ptr<const AudioClip> OpenClip(std::string_view assetPath) = 0;
    virtual std::unique_ptr<ClipPlayer> CreatePlayer() = 0;
    // Called once a frame on the main loop with the real time that passed: starts delayed plays
    // that are due and takes in what the sound card reported since the last frame.
    virtual void Advance(double seconds) = 0;
    // "sdl-mixer", "null" or "recording" (for log lines).
    virtual std::string_view Name() const = 0;
};

// The desktop backend over the sound card when `useDevice` and a device opens; else the null
// backend, with one log line saying why. Clips are looked up under `assetRoots` in order.
std::unique_ptr<AudioBackend> OpenDesktopAudio(std::vector<std::filesystem::path> assetRoots, bool useDevice);

// The backend the game uses. Starts as a null backend that finds no clips until the app installs one.
AudioBackend& Current();
// Installs `backend` (not owned; it must outlive its use). nullptr restores the built-in one.
void SetCurrent(AudioBackend* backend);

}  // namespace audio
