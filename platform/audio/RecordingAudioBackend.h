#pragma once
// The test fake: clips are whatever the test adds (a path and a length), players play on a
// timeline the test advances, and every call is recorded with its player, clip, argument and time.

#include <map>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/SimulatedClipPlayer.h"

namespace audio {

struct AudioCall {
    using Action = SimulatedClipPlayer::Action;

    double time = 0.0;  // on the fake's timeline
    int player = 0;     // creation order, from 0
    Action action = Action::Play;
    std::string clip;       // the player's clip path at the time ("" when it had none)
    double argument = 0.0;  // delay, loop flag (0/1) or volume
};

class RecordingAudioBackend : public AudioBackend {
public:
    RecordingAudioBackend();

    // Makes "assetPath" openable as a clip of `seconds`.
    void AddClip(std::string assetPath, double seconds);

    std::shared_ptr<const AudioClip> OpenClip(std::string_view assetPath) override;
    std::unique_ptr<ClipPlayer> CreatePlayer() override;
    void Advance(double seconds) override;
    std::string_view Name() const override { return "recording"; }

    double Now() const { return timeline->now; }
    int PlayerCount() const { return playerCount; }
    const std::vector<AudioCall>& Calls() const { return *calls; }
    // The recorded calls of one action, in order; with a clip path, only those on that clip.
    std::vector<AudioCall> CallsOf(AudioCall::Action action, std::string_view clip = {}) const;
    // Every path OpenClip was asked for, found or not, in order.
    const std::vector<std::string>& OpenedPaths() const { return openedPaths; }
    void ClearCalls() { calls->clear(); }

private:
    std::shared_ptr<SimulatedTimeline> timeline;
    // Shared with the players so that a player outliving the fake records into a live list.
    std::shared_ptr<std::vector<AudioCall>> calls;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;
    std::vector<std::string> openedPaths;
    int playerCount = 0;
};

}  // namespace audio
