#pragma once
// BrickMissilePlusManager: the brick-pass effects "brick_missileplus" and "brick_pass": their five
// particle systems follow the pass's speed (ChagneTime), and the game gives them back to
// ObjectPoolManager with Destroy.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/ui/Sprite.h"

class BrickMissilePlusManager : public engine::Component {
public:
    engine::Ref<particles::ParticleSystem> particle_pang;
    engine::Ref<particles::ParticleSystem> particle_casting;
    engine::Ref<particles::ParticleSystem> particle_glow;
    engine::Ref<particles::ParticleSystem> particle_ring;
    engine::Ref<particles::ParticleSystem> particle_linein;
    engine::Ref<ui::Sprite> _uisprite;

    void OnCreate() override;
    // Simulation speed of all five systems = value + 1 (the pass's speed step).
    void ChagneTime(float value);
    void Destroy();
};
