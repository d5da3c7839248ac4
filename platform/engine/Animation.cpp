/*
 * Plays one named clip at a time and keeps a queue of names to follow it. Play sets name, time and
 * speed and poses the object at once; Advance then moves the time, samples, and at either end
 * hands over to StartNextQueued. The running clip is kept by name and looked up again on each
 * step, so a clip replaced through AddClip takes effect while it runs.
 */
#include "platform/engine/Animation.h"

#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"

namespace engine {

void Animation::AddClip(std::string name, float lengthSeconds, Sampler sampler) {
    if (lengthSeconds < 0.0f) lengthSeconds = 0.0f;
    for (Clip& clip : clips) {
        if (clip.name == name) {
            clip.length = lengthSeconds;
            clip.sampler = std::move(sampler);
            return;
        }
    }
    clips.push_back({std::move(name), lengthSeconds, std::move(sampler)});
}

const Animation::Clip* Animation::FindClip(std::string_view name) const {
    for (const Clip& clip : clips) {
        if (clip.name == name) return &clip;
    }
    return nullptr;
}

bool Animation::Play(std::string_view name) { return Play(name, 0.0f, 1.0f); }

bool Animation::Play(std::string_view name, float fromTime, float playSpeed) {
    const Clip* clip = FindClip(name);
    if (clip == nullptr) {
        logging::Warning("Animation.Play > {0} has no clip {1}", GetObject() ? GetObject()->name : "", name);
        return false;
    }
    // Starting a clip directly drops everything queued, which StartNextQueued has to work around.
    queue.clear();
    currentName = clip->name;
    time = fromTime;
    speed = playSpeed;
    playing = true;
    Sample(*clip, time);
    return true;
}

bool Animation::PlayQueued(std::string_view name) {
    if (FindClip(name) == nullptr) {
        logging::Warning("Animation.PlayQueued > {0} has no clip {1}", GetObject() ? GetObject()->name : "", name);
        return false;
    }
    if (!playing) return Play(name);
    queue.emplace_back(name);
    return true;
}

void Animation::Stop() {
    playing = false;
    queue.clear();
}

float Animation::ClipLength(std::string_view name) const {
    const Clip* clip = FindClip(name);
    if (clip == nullptr) {
        logging::Warning("Animation.ClipLength > no clip {0}", name);
        return 0.0f;
    }
    return clip->length;
}

std::vector<std::string> Animation::ClipNames() const {
    std::vector<std::string> names;
    names.reserve(clips.size());
    for (const Clip& clip : clips) names.push_back(clip.name);
    return names;
}

void Animation::SetTime(float seconds) {
    time = seconds;
    // When stopped, the new time is stored but the object is not posed.
    if (!playing) return;
    if (const Clip* clip = FindClip(currentName)) Sample(*clip, time);
}

void Animation::OnFrame() { Advance(Time::DeltaTime()); }

void Animation::Advance(float deltaTime) {
    if (!playing) return;
    const Clip* clip = FindClip(currentName);
    if (clip == nullptr) {
        playing = false;
        return;
    }
    time += speed * deltaTime;
    // Frame steps of 1/60 s summed in single precision land a hair past a whole length.
    constexpr float kTolerance = 1e-5f;
    // With a length of 1, a time of 1.000005 still counts as running, and the clip ends on a later
    // step. The lower bound ends clips played backwards.
    if (time > clip->length + kTolerance || time < -kTolerance) {
        time = time > clip->length ? clip->length : 0.0f;
        Sample(*clip, time);
        // Cleared before the queue is tried, because Play sets it again for the next clip.
        playing = false;
        StartNextQueued();
        return;
    }
    Sample(*clip, time);
}

void Animation::StartNextQueued() {
    if (queue.empty()) return;
    std::string next = std::move(queue.front());
    queue.erase(queue.begin());
    // Play clears the queue, so the remainder is set aside and put back: with B and C queued, B
    // starts and C is still waiting.
    std::vector<std::string> rest = std::move(queue);
    Play(next);
    queue = std::move(rest);
}

void Animation::Sample(const Clip& clip, float at) {
    // A clip without a sampler is allowed and merely runs for its length.
    if (clip.sampler && GetObject() != nullptr) clip.sampler(*GetObject(), at);
}

}  // namespace engine
