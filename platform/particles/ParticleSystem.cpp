#include "platform/particles/ParticleSystem.h"

#include "platform/engine/Time.h"

namespace particles {

void ParticleSystem::Play() { playing = true; }

void ParticleSystem::Stop() {
    playing = false;
    time = 0.0f;
}

void ParticleSystem::Reset() { time = 0.0f; }

void ParticleSystem::OnActivate() {
    if (main.playOnActivate) {
        time = 0.0f;
        playing = true;
    }
}

void ParticleSystem::OnFrame() {
    if (!playing) return;
    time += engine::Time::DeltaTime() * main.simulationSpeed;
    // A looping system runs until stopped; a single play ends with its last particle.
    if (!main.loop && time > TotalDuration()) playing = false;
}

}  // namespace particles
