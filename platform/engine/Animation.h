#pragma once
// Named animation clips added by code. Each clip has a length and an optional sampler that poses the
// object for a clip time. The clip advances by the game delta in this component's own OnFrame (so
// it stands while the time scale is 0 and while the object is inactive) and samples every frame;
// it ends when its time leaves [0, length], after a last sample at the end it reached.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"

namespace engine {

class Animation : public Component {
public:
    using Sampler = std::function<void(Object&, float time)>;

    // Adding a name again replaces that clip.
    void AddClip(std::string name, float lengthSeconds, Sampler sampler = {});
    bool HasClip(std::string_view name) const { return FindClip(name) != nullptr; }

    // From the start at speed 1. False (with a log line) for an unknown clip.
    bool Play(std::string_view name);
    // From `fromTime` at `speed`; a negative speed plays backwards towards 0.
    bool Play(std::string_view name, float fromTime, float speed);
    // After the running clip (and the ones queued before); at once when nothing plays.
    bool PlayQueued(std::string_view name);
    // Stops and forgets the queue.
    void Stop();

    bool IsPlaying() const { return playing; }
    bool IsPlaying(std::string_view name) const { return playing && currentName == name; }
    // 0 (with a log line) for an unknown clip.
    float ClipLength(std::string_view name) const;
    std::vector<std::string> ClipNames() const;
    const std::string& CurrentClip() const { return currentName; }

    float Time() const { return time; }
    // Moves the running clip to `seconds` and samples it there.
    void SetTime(float seconds);
    float Speed() const { return speed; }
    void SetSpeed(float value) { speed = value; }

    // Advances the running clip by `deltaTime`; OnFrame calls it with the game delta.
    void Advance(float deltaTime);
    void OnFrame() override;

private:
    struct Clip {
        std::string name;
        float length;
        Sampler sampler;
    };
    const Clip* FindClip(std::string_view name) const;
    void Sample(const Clip& clip, float at);
    void StartNextQueued();

    std::vector<Clip> clips;
    std::vector<std::string> queue;
    std::string currentName;
    float time = 0.0f;
    float speed = 1.0f;
    bool playing = false;
};

}  // namespace engine
