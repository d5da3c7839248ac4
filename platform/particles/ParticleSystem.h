#pragma once
// ParticleSystem: the settings and the play state of one particle emitter on an object. The game
// sets its colour, size, rotation, emission and speed and asks how long it runs; the renderer draws
// the particles from these values. Its clock advances by the game delta times the simulation speed
// in its own OnFrame, so it stands while the time scale is 0.
//
//   auto* hit = object->AddComponent<particles::ParticleSystem>();
//   hit->main.duration = 0.3f;
//   hit->main.startLifetime = 0.4f;

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace particles {

struct MainSettings {
    bool loop = false;
    float duration = 1.0f;      // seconds of one emission cycle
    float startDelay = 0.0f;    // seconds before the first particle
    float startLifetime = 1.0f; // seconds each particle lives
    engine::Color startColor = engine::Color::White();
    float startSize = 1.0f;
    float startRotation = 0.0f;  // radians
    float simulationSpeed = 1.0f;
    int maxParticles = 1000;
    bool playOnActivate = true;
};

struct EmissionSettings {
    bool enabled = true;
    float rateOverTime = 10.0f;
};

struct ShapeSettings {
    engine::Vec3 rotation;  // degrees
};

class ParticleSystem : public engine::Component {
public:
    MainSettings main;
    EmissionSettings emission;
    ShapeSettings shape;

    // From where the clock stands (0 after Stop or Reset).
    void Play();
    // Stops emitting and sets the clock back to 0.
    void Stop();
    // Clock back to 0 without changing whether it plays.
    void Reset();

    bool IsPlaying() const { return playing; }
    // Seconds of simulated time since the last start, scaled by the simulation speed.
    float Time() const { return time; }
    // How long one play lasts until its last particle is gone: delay + duration + lifetime.
    float TotalDuration() const { return main.startDelay + main.duration + main.startLifetime; }

    void OnActivate() override;
    void OnFrame() override;

private:
    float time = 0.0f;
    bool playing = false;
};

}  // namespace particles
