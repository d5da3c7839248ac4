#pragma once
// One player of one clip at a time: the game's audio source. A player starts idle and holds no
// clip; nothing plays until Play or PlayDelayed is called.

#include <memory>

#include "platform/audio/AudioClip.h"

namespace audio {

class ClipPlayer {
public:
    virtual ~ClipPlayer() = default;

    // Replaces the clip; a playing player stops first. nullptr leaves the player without a clip.
    virtual void SetClip(std::shared_ptr<const AudioClip> clip) = 0;
    virtual const std::shared_ptr<const AudioClip>& Clip() const = 0;

    // Starts the clip from its beginning (restarts it when already playing). No clip: nothing.
    virtual void Play() = 0;
    // Starts the clip after `seconds`; until then the player counts as playing at position 0.
    virtual void PlayDelayed(double seconds) = 0;
    virtual void Stop() = 0;

    // True from Play (or PlayDelayed) until the clip ends or Stop; a looping clip never ends.
    virtual bool IsPlaying() const = 0;
    // Seconds into the clip; 0 while a delayed start is pending and in the frame it started.
    virtual double Position() const = 0;

    // Takes effect from the next Play.
    virtual void SetLoop(bool loop) = 0;
    virtual bool Loop() const = 0;

    // 0 (silent) .. 1 (full); values outside are clamped. Applies at once, also while playing.
    virtual void SetVolume(float volume) = 0;
    virtual float Volume() const = 0;
};

}  // namespace audio
