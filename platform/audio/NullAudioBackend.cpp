#include "platform/audio/NullAudioBackend.h"

#include <algorithm>

#include "platform/audio/WavFile.h"

namespace audio {

NullAudioBackend::NullAudioBackend(std::vector<std::filesystem::path> assetRoots)
    : locator(std::move(assetRoots)), timeline(std::make_shared<SimulatedTimeline>()) {}

std::shared_ptr<const AudioClip> NullAudioBackend::OpenClip(std::string_view assetPath) {
    if (auto known = clips.find(assetPath); known != clips.end()) {
        return known->second;
    }
    auto file = locator.Find(assetPath);
    if (!file) {
        return nullptr;
    }
    auto info = ReadWavInfo(*file);
    if (!info) {
        return nullptr;
    }
    auto clip = std::make_shared<const AudioClip>(std::string(assetPath), info->Seconds());
    clips.emplace(std::string(assetPath), clip);
    return clip;
}

std::unique_ptr<ClipPlayer> NullAudioBackend::CreatePlayer() {
    return std::make_unique<SimulatedClipPlayer>(timeline);
}

void NullAudioBackend::Advance(double seconds) { timeline->now += std::max(0.0, seconds); }

}  // namespace audio
