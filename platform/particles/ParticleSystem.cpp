/*
 * Emits, moves and ages the particles of one emitter, frame by frame. OnFrame feeds scaled time to
 * Simulate, which first updates and removes old particles, then lets EmitDue work out from the
 * clock how many new ones are owed, and Emit creates them within the limit. The clock, the
 * emission counters and the random state belong together and are set back together by Restart.
 */
#include "platform/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Time.h"

namespace particles {
namespace {

// Every start of any system counts once, so that two systems of one seed still differ.
std::uint32_t playSerial = 0;

}  // namespace

// Doesn't touch the clock. A single play that has run out needs Stop or Reset first: its time is
// past TotalDuration, so the next Simulate would end it again.
void ParticleSystem::Play() { playing = true; }

void ParticleSystem::Stop() {
    playing = false;
    Restart();
}

void ParticleSystem::Reset() { Restart(); }

// Leaves live particles and `playing` alone. The counters must go back with the clock, or EmitDue
// would take the new play's particles for already emitted.
void ParticleSystem::Restart() {
    time = 0.0f;
    emittedByRate = 0;
    nextBurst = 0;
    burstCycle = 0;
    ++playSerial;
    randomState = (randomSeed * 2654435761u) ^ (playSerial * 2246822519u);
    // xorshift never leaves 0: every later number would be 0 too.
    if (randomState == 0) randomState = 1;
}

// Room for every particle the system may show, made with the clone: a pooled effect taken out
// during play emits without allocating.
void ParticleSystem::OnCreate() { live.reserve(static_cast<std::size_t>(std::max(0, main.maxParticles))); }

void ParticleSystem::OnActivate() {
    // What was out when the object went away is gone with it.
    live.clear();
    // Without playOnActivate, the clock and the playing state carry on from before.
    if (main.playOnActivate) {
        Restart();
        playing = true;
    }
}

void ParticleSystem::OnFrame() { Simulate(engine::Time::DeltaTime() * main.simulationSpeed); }

float ParticleSystem::Uniform() {
    // xorshift32: small, fast and the same on every machine.
    randomState ^= randomState << 13;
    randomState ^= randomState >> 17;
    randomState ^= randomState << 5;
    // Keeps the upper 24 bits, which a float holds exactly, and divides by 2^24. The largest
    // result is 16777215/16777216, so rounding never yields 1.
    return static_cast<float>(randomState >> 8) / 16777216.0f;
}

void ParticleSystem::Simulate(float deltaTime) {
    if (deltaTime < 0.0f) deltaTime = 0.0f;
    for (Particle& particle : live) {
        particle.age += deltaTime;
        particle.velocity.y -= main.gravity * deltaTime;
        particle.position = particle.position + particle.velocity * deltaTime;
        particle.rotation += particle.angularSpeed * deltaTime;
    }
    // Done before emission, so that expired particles free their room, and before the check of
    // `playing`, so that particles still out after Stop live to their end.
    std::erase_if(live, [](const Particle& particle) { return particle.age >= particle.lifetime; });
    if (!playing) return;
    time += deltaTime;
    EmitDue();
    // A looping system runs until stopped; a single play ends with its last particle.
    if (!main.loop && time > TotalDuration()) playing = false;
}

void ParticleSystem::EmitDue() {
    if (!emission.enabled) return;
    const float clock = time - main.startDelay;
    if (clock < 0.0f) return;
    const float cycle = std::max(main.duration, 1e-3f);
    const float emitting = main.loop ? clock : std::min(clock, main.duration);
    // Counts from the start of the play instead of adding up per frame, so no fractions are lost:
    // at 10 per second, 2 are due at 0.25 s and 3 at 0.31 s, which emits one more.
    const int dueByRate = static_cast<int>(std::floor(emitting * std::max(emission.rateOverTime, 0.0f)));
    if (dueByRate > emittedByRate) {
        Emit(dueByRate - emittedByRate);
        emittedByRate = dueByRate;
    }
    while (nextBurst < emission.bursts.size()) {
        const Burst& burst = emission.bursts[nextBurst];
        // Bursts are taken in list order, and one not yet due holds back those after it. With a
        // duration of 2, a burst at 0.5 fires in cycle 3 at 6.5 s. The minimum cycle length makes
        // this time grow even at duration 0, so the loop ends.
        const float at = static_cast<float>(burstCycle) * cycle + burst.time;
        if (at > clock || (!main.loop && burst.time > main.duration)) break;
        Emit(burst.count);
        if (++nextBurst == emission.bursts.size() && main.loop) {
            nextBurst = 0;
            ++burstCycle;
        }
    }
}

void ParticleSystem::Emit(int count) {
    const int room = std::max(0, main.maxParticles - static_cast<int>(live.size()));
    count = std::min(count, room);
    if (count <= 0) return;
    // maxParticles may have been raised since OnCreate.
    if (live.capacity() < static_cast<std::size_t>(main.maxParticles)) live.reserve(static_cast<std::size_t>(main.maxParticles));
    for (int index = 0; index < count; ++index) {
        Particle particle;
        // The order of the random draws is part of the look: adding or moving one changes
        // everything drawn after it for the same seed. A rotation of 90 with an arc of 60 gives
        // directions from 90 to 150 degrees.
        const float angle = engine::Radians(shape.rotation.z + Uniform() * shape.arc);
        const engine::Vec2 direction{std::cos(angle), std::sin(angle)};
        const float reach = shape.radius * Uniform();
        particle.position = direction * reach + engine::Vec2{(Uniform() - 0.5f) * shape.boxWidth, (Uniform() - 0.5f) * shape.boxHeight};
        const float speed = main.startSpeed * (1.0f - main.startSpeedSpread * Uniform());
        particle.velocity = direction * speed;
        particle.size = main.startSize * (1.0f - main.startSizeSpread * Uniform());
        particle.rotation = main.startRotation + main.startRotationSpread * (2.0f * Uniform() - 1.0f);
        particle.angularSpeed = main.angularSpeed * (2.0f * Uniform() - 1.0f);
        particle.lifetime = main.startLifetime;
        particle.colour = main.startColor;
        live.push_back(particle);
    }
}

engine::Color ParticleSystem::ColourOf(const Particle& particle) const {
    engine::Color colour = particle.colour;
    const float life = std::clamp(particle.Life(), 0.0f, 1.0f);
    // Goes linearly from 1 at birth to endAlpha at the end: with endAlpha 0, a quarter of the life
    // leaves 0.75 of the alpha.
    colour.a *= 1.0f + (overLifetime.endAlpha - 1.0f) * life;
    return colour;
}

float ParticleSystem::SizeOf(const Particle& particle) const {
    const float life = std::clamp(particle.Life(), 0.0f, 1.0f);
    return particle.size * (1.0f + (overLifetime.endSize - 1.0f) * life);
}

}  // namespace particles
