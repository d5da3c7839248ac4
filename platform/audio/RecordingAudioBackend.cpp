#include "platform/audio/RecordingAudioBackend.h"

#include <algorithm>

namespace audio {

RecordingAudioBackend::RecordingAudioBackend()
    : timeline(std::make_shared<SimulatedTimeline>()), calls(std::make_shared<std::vector<AudioCall>>()) {}

void RecordingAudioBackend::AddClip(std::string assetPath, double seconds) {
    auto clip = std::make_shared<const AudioClip>(assetPath, seconds);
    clips.insert_or_assign(std::move(assetPath), std::move(clip));
}

std::shared_ptr<const AudioClip> RecordingAudioBackend::OpenClip(std::string_view assetPath) {
    openedPaths.emplace_back(assetPath);
    auto known = clips.find(assetPath);
    return known == clips.end() ? nullptr : known->second;
}

std::unique_ptr<ClipPlayer> RecordingAudioBackend::CreatePlayer() {
    int player = playerCount++;
    auto observer = [player, timeline = std::shared_ptr<const SimulatedTimeline>(timeline), calls = calls](
                        AudioCall::Action action, double argument, const AudioClip* clip) {
        calls->push_back(AudioCall{timeline->now, player, action, clip ? clip->AssetPath() : std::string(), argument});
    };
    return std::make_unique<SimulatedClipPlayer>(timeline, std::move(observer));
}

void RecordingAudioBackend::Advance(double seconds) { timeline->now += std::max(0.0, seconds); }

std::vector<AudioCall> RecordingAudioBackend::CallsOf(AudioCall::Action action, std::string_view clip) const {
    std::vector<AudioCall> matching;
    for (const auto& call : *calls) {
        if (call.action == action && (clip.empty() || call.clip == clip)) {
            matching.push_back(call);
        }
    }
    return matching;
}

}  // namespace audio
