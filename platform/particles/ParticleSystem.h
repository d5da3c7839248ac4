#pragma once
// ParticleSystem: one particle emitter on an object, its settings and its live particles. The game
// sets its colour, size, rotation, emission and speed and asks how long it runs; the renderer draws
// one sprite per live particle. Its clock advances by the game delta times the simulation speed in
// its own OnFrame, so it stands while the time scale is 0.
//
// Particles live in the emitter's own frame: they move with the object, and their positions, speeds
// and sizes are in world units scaled by the object's own local scale only (not by its parents'), so
// that an effect looks the same size whatever UI scale it stands under. Each system draws its
// random numbers from a source of its own, seeded from its seed and a count of plays, so that
// drawing effects never changes the game's random sequence and a replay looks the same.
//
//   auto* hit = object->AddComponent<particles::ParticleSystem>();
//   hit->main.duration = 0.3f;
//   hit->main.startLifetime = 0.4f;
//   hit->emission.bursts.push_back({0.0f, 12});
//   hit->renderer.spriteName = "spark";

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace particles {

struct MainSettings {
    bool loop = false;
    float duration = 1.0f;      // seconds of one emission cycle
    float startDelay = 0.0f;    // seconds before the first particle
    float startLifetime = 1.0f; // seconds each particle lives
    engine::Color startColor = engine::Color::White();
    float startSize = 1.0f;           // world units across
    float startSizeSpread = 0.0f;     // share 0..1 a particle may be smaller than startSize
    float startRotation = 0.0f;       // radians, counter-clockwise
    float startRotationSpread = 0.0f; // radians either way
    float startSpeed = 0.0f;          // world units per second, along the emission direction
    float startSpeedSpread = 0.0f;    // share 0..1 a particle may be slower than startSpeed
    float angularSpeed = 0.0f;        // radians per second, either way at random
    float gravity = 0.0f;             // world units per second squared, downwards
    float simulationSpeed = 1.0f;
    int maxParticles = 1000;
    bool playOnActivate = true;
};

struct Burst {
    float time = 0.0f;  // seconds into the emission cycle
    int count = 0;
};

struct EmissionSettings {
    bool enabled = true;
    float rateOverTime = 10.0f;  // particles per second during the cycle
    std::vector<Burst> bursts;
};

// Where particles start and which way they go: directions spread over `arc` degrees starting at +x
// turned by rotation.z; start points on the direction at up to `radius`, plus anywhere in a box of
// `boxWidth` x `boxHeight` about the emitter (a line of sparks along a blast, say).
struct ShapeSettings {
    engine::Vec3 rotation;  // degrees
    float arc = 360.0f;
    float radius = 0.0f;
    float boxWidth = 0.0f;
    float boxHeight = 0.0f;
};

// At the end of its life a particle has these shares of its start alpha and size (linear between).
struct OverLifetime {
    float endAlpha = 0.0f;
    float endSize = 1.0f;
};

struct RendererSettings {
    std::string spriteName;  // the picture each particle is drawn with; none draws nothing
};

struct Particle {
    engine::Vec2 position;  // in the emitter's frame, before its own scale
    engine::Vec2 velocity;
    float size = 0.0f;      // at birth
    float rotation = 0.0f;  // radians
    float angularSpeed = 0.0f;
    float age = 0.0f;
    float lifetime = 0.0f;
    engine::Color colour;   // at birth

    float Life() const { return lifetime > 0.0f ? age / lifetime : 1.0f; }
};

class ParticleSystem : public engine::Component {
public:
    MainSettings main;
    EmissionSettings emission;
    ShapeSettings shape;
    OverLifetime overLifetime;
    RendererSettings renderer;
    std::uint32_t randomSeed = 1;

    // From where the clock stands (0 after Stop or Reset).
    void Play();
    // Stops emitting and sets the clock back to 0; the particles already out live on.
    void Stop();
    // Clock back to 0 without changing whether it plays.
    void Reset();
    // Removes every live particle.
    void Clear() { live.clear(); }

    bool IsPlaying() const { return playing; }
    // Seconds of simulated time since the last start, scaled by the simulation speed.
    float Time() const { return time; }
    // How long one play lasts until its last particle is gone: delay + duration + lifetime.
    float TotalDuration() const { return main.startDelay + main.duration + main.startLifetime; }

    const std::vector<Particle>& Particles() const { return live; }
    // A particle's look now: its start colour and size taken down over its life.
    engine::Color ColourOf(const Particle& particle) const;
    float SizeOf(const Particle& particle) const;

    // Advances the particles and the emission by `deltaTime` of simulated time; OnFrame calls it
    // with the game delta times the simulation speed.
    void Simulate(float deltaTime);

    void OnCreate() override;
    void OnActivate() override;
    void OnFrame() override;

private:
    void Restart();
    void Emit(int count);
    void EmitDue();
    float Uniform();  // 0 <= v < 1

    float time = 0.0f;
    bool playing = false;
    std::vector<Particle> live;
    int emittedByRate = 0;
    std::size_t nextBurst = 0;
    int burstCycle = 0;
    std::uint32_t randomState = 1;
};

}  // namespace particles
