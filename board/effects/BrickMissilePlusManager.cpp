/*
 * Looks up an effect's particle systems once at creation, so that later speed changes reach them
 * through stored references. Systems that were not found stay empty and are skipped.
 */
#include "board/effects/BrickMissilePlusManager.h"

#include <string_view>

#include "board/pools/ObjectPoolManager.h"
#include "platform/engine/Object.h"

namespace {

// A path that leads to no object gives an empty reference instead of failing.
engine::Ref<particles::ParticleSystem> SystemAt(const engine::Object& root, std::string_view path) {
    engine::Object* found = root.Find(path);
    return found != nullptr ? engine::Ref<particles::ParticleSystem>(found->GetComponent<particles::ParticleSystem>())
                            : engine::Ref<particles::ParticleSystem>();
}

}  // namespace

void BrickMissilePlusManager::OnCreate() {
    const engine::Object& root = *GetObject();
    // All five paths begin at this object, so without it none of the lookups could succeed.
    if (root.Find("Particle pang_01") != nullptr) {
        particle_pang = SystemAt(root, "Particle pang_01");
        particle_casting = SystemAt(root, "Particle pang_01/Particle casting_01");
        particle_glow = SystemAt(root, "Particle pang_01/Particle casting_01/Particle glow_01");
        particle_ring = SystemAt(root, "Particle pang_01/Particle casting_01/Particle ring_01");
        particle_linein = SystemAt(root, "Particle pang_01/Particle casting_01/Particle linein_01");
    }
    _uisprite = root.GetComponent<ui::Sprite>();
}

void BrickMissilePlusManager::ChagneTime(float value) {
    for (const auto* system : {&particle_pang, &particle_casting, &particle_glow, &particle_ring, &particle_linein}) {
        // The offset makes 0 the normal speed: a value of 0 gives 1.0, and 0.5 gives 1.5.
        if (particles::ParticleSystem* found = system->Get()) found->main.simulationSpeed = value + 1.0f;
    }
}

void BrickMissilePlusManager::Destroy() { ObjectPoolManager::Instance()->ReleaseObject(GetObject()); }
