#pragma once
// A player without a sound card: it plays on a timeline that its backend advances, so a clip
// of 0.5 s is playing until the timeline has moved 0.5 s past its start. Shared by the null
// backend and the recording fake.

#include <functional>
#include <memory>

#include "platform/audio/ClipPlayer.h"

namespace audio {

struct SimulatedTimeline {
    double now = 0.0;
};

class SimulatedClipPlayer : public ClipPlayer {
public:
    // What the player was asked to do, for a recorder: the verb and its argument.
    enum class Action { SetClip, Play, PlayDelayed, Stop, SetLoop, SetVolume };
    using Observer = std::function<void(Action action, double argument, const AudioClip* clip)>;

    SimulatedClipPlayer(std::shared_ptr<const SimulatedTimeline> timeline, Observer observer = {});

    void SetClip(std::shared_ptr<const AudioClip> clip) override;
    const std::shared_ptr<const AudioClip>& Clip() const override { return clip; }
    void Play() override;
    void PlayDelayed(double seconds) override;
    void Stop() override;
    bool IsPlaying() const override;
    double Position() const override;
    void SetLoop(bool loop) override;
    bool Loop() const override { return loop; }
    void SetVolume(float volume) override;
    float Volume() const override { return volume; }

private:
    void Tell(Action action, double argument) const;

    std::shared_ptr<const SimulatedTimeline> timeline;
    Observer observer;
    std::shared_ptr<const AudioClip> clip;
    bool started = false;
    bool playingLoop = false;  // the loop flag as it was at the last start
    double startTime = 0.0;    // when the sound begins (after any delay)
    bool loop = false;
    float volume = 1.0f;
};

}  // namespace audio
