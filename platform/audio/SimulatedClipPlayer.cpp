#include "platform/audio/SimulatedClipPlayer.h"

#include <algorithm>
#include <cmath>

namespace audio {

SimulatedClipPlayer::SimulatedClipPlayer(std::shared_ptr<const SimulatedTimeline> timeline, Observer observer)
    : timeline(std::move(timeline)), observer(std::move(observer)) {}

void SimulatedClipPlayer::Tell(Action action, double argument) const {
    if (observer) {
        observer(action, argument, clip.get());
    }
}

void SimulatedClipPlayer::SetClip(std::shared_ptr<const AudioClip> newClip) {
    started = false;
    clip = std::move(newClip);
    Tell(Action::SetClip, 0.0);
}

void SimulatedClipPlayer::Play() { PlayDelayed(0.0); }

void SimulatedClipPlayer::PlayDelayed(double seconds) {
    seconds = std::max(0.0, seconds);
    Tell(seconds > 0.0 ? Action::PlayDelayed : Action::Play, seconds);
    if (!clip) {
        return;
    }
    started = true;
    playingLoop = loop;
    startTime = timeline->now + seconds;
}

void SimulatedClipPlayer::Stop() {
    Tell(Action::Stop, 0.0);
    started = false;
}

bool SimulatedClipPlayer::IsPlaying() const {
    if (!started || !clip) {
        return false;
    }
    return playingLoop || timeline->now < startTime + clip->Seconds();
}

double SimulatedClipPlayer::Position() const {
    if (!IsPlaying()) {
        return 0.0;
    }
    double elapsed = std::max(0.0, timeline->now - startTime);
    if (playingLoop && clip->Seconds() > 0.0) {
        return std::fmod(elapsed, clip->Seconds());
    }
    return elapsed;
}

void SimulatedClipPlayer::SetLoop(bool newLoop) {
    loop = newLoop;
    Tell(Action::SetLoop, newLoop ? 1.0 : 0.0);
}

void SimulatedClipPlayer::SetVolume(float newVolume) {
    volume = std::clamp(newVolume, 0.0f, 1.0f);
    Tell(Action::SetVolume, volume);
}

}  // namespace audio
