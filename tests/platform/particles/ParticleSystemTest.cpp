// The particle simulation: what an emitter puts out and when, how long particles live, how they
// move and fade, and that the effects leave the game's random sequence alone.

#include <gtest/gtest.h>

#include "platform/engine/Object.h"
#include "platform/engine/RandomSource.h"
#include "platform/engine/testing/TestEngine.h"
#include "platform/particles/ParticleSystem.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class ParticleSystemTest : public ::testing::Test {
protected:
    // The common starting point: a 1 s cycle, 0.5 s lives and no emission until a test adds a rate
    // or a burst. The world owns the object, so the pointer lasts as long as the fixture.
    particles::ParticleSystem* Emitter() {
        auto* system = engine::CreateObject("Emitter")->AddComponent<particles::ParticleSystem>();
        system->main.duration = 1.0f;
        system->main.startLifetime = 0.5f;
        system->emission.rateOverTime = 0.0f;
        system->main.playOnActivate = false;
        return system;
    }
    static void Run(particles::ParticleSystem& system, float seconds) {
        // The small slack absorbs rounding in the summed time: 0.1 s is six steps, and a sum just
        // under 0.1 would otherwise add a seventh.
        for (float at = 0.0f; at < seconds - 1e-6f; at += kFrame) system.Simulate(kFrame);
    }

    engine::testing::TestEngine world;
};

TEST_F(ParticleSystemTest, EmitsItsBurstsAndItsRateOverTheCycleOnly) {
    struct Case {
        const char* name;
        bool loop;
        float rate;
        int burst;
        int maxParticles;
        float after;
        std::size_t live;
    };
    // Lifetime 0.5 s, cycle 1 s.
    const Case cases[] = {
        {"a burst at the start", false, 0.0f, 12, 100, 0.1f, 12},
        {"a burst is gone after its lifetime", false, 0.0f, 12, 100, 0.6f, 0},
        {"20 a second for half a second", false, 20.0f, 0, 100, 0.5f, 9},  // born in the last 0.5 s, minus the first
        {"capped by the particle limit", false, 0.0f, 12, 5, 0.1f, 5},
        {"no burst again without a loop", false, 0.0f, 12, 100, 1.2f, 0},
        {"a loop bursts every cycle", true, 0.0f, 12, 100, 1.2f, 12},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // Earlier rows' emitters stay in the world, but only this one is simulated, since no world
        // frame runs here.
        particles::ParticleSystem* system = Emitter();
        system->main.loop = row.loop;
        system->main.maxParticles = row.maxParticles;
        system->emission.rateOverTime = row.rate;
        if (row.burst > 0) system->emission.bursts.push_back({0.0f, row.burst});
        system->Play();
        Run(*system, row.after);
        // Births and deaths fall on frame steps, so one particle more or less passes. In the
        // looping row the second burst comes at 1.0 s and is 0.2 s old at 1.2 s, while the first
        // died at 0.5 s.
        EXPECT_NEAR(static_cast<double>(system->Particles().size()), static_cast<double>(row.live), 1.0);
    }
}

TEST_F(ParticleSystemTest, ParticlesMoveFadeAndShrinkOverTheirLife) {
    particles::ParticleSystem* system = Emitter();
    system->emission.bursts.push_back({0.0f, 1});
    system->main.startSpeed = 1.0f;
    system->main.startSpeedSpread = 0.0f;
    system->main.startSize = 0.2f;
    system->main.startSizeSpread = 0.0f;
    system->main.startColor = {1.0f, 0.5f, 0.0f, 0.8f};
    system->shape.rotation = {0.0f, 0.0f, 90.0f};
    system->shape.arc = 0.0f;  // straight up
    // Factors reached at the end of life, for alpha and then size. Halfway the alpha is 0.8 * 0.5
    // = 0.4 and the size 0.2 * 0.75 = 0.15.
    system->overLifetime = {0.0f, 0.5f};
    system->Play();
    // A step of no length lets the burst at time 0 out without ageing it, so the following 0.25 s
    // is exactly half its life.
    system->Simulate(0.0f);
    ASSERT_EQ(system->Particles().size(), 1u);
    Run(*system, 0.25f);
    const particles::Particle& particle = system->Particles().front();
    EXPECT_NEAR(particle.position.x, 0.0f, 1e-5f);
    EXPECT_NEAR(particle.position.y, 0.25f, 1e-3f);
    EXPECT_NEAR(system->ColourOf(particle).a, 0.4f, 0.01f) << "half its life: half its alpha";
    EXPECT_EQ(system->ColourOf(particle).r, 1.0f);
    EXPECT_NEAR(system->SizeOf(particle), 0.15f, 0.005f);
}

TEST_F(ParticleSystemTest, StoppingEndsTheEmissionAndLetsTheParticlesLiveOut) {
    particles::ParticleSystem* system = Emitter();
    system->emission.rateOverTime = 40.0f;
    system->Play();
    Run(*system, 0.2f);
    const std::size_t out = system->Particles().size();
    ASSERT_GT(out, 0u);
    system->Stop();
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_EQ(system->Time(), 0.0f);
    // The oldest particle is barely over 0.2 s old, so none can die in this step and the count
    // shows emission alone.
    system->Simulate(kFrame);
    EXPECT_EQ(system->Particles().size(), out) << "still out, none added";
    Run(*system, 0.5f);
    EXPECT_TRUE(system->Particles().empty());
}

TEST_F(ParticleSystemTest, ASinglePlayEndsWithItsLastParticle) {
    particles::ParticleSystem* system = Emitter();
    system->main.startDelay = 0.2f;
    system->emission.bursts.push_back({0.0f, 3});
    system->Play();
    Run(*system, 0.1f);
    EXPECT_TRUE(system->Particles().empty()) << "still in its delay";
    // Now at 0.3 s: the burst came after the 0.2 s delay and is 0.1 s old.
    Run(*system, 0.2f);
    EXPECT_EQ(system->Particles().size(), 3u);
    Run(*system, 1.5f);
    EXPECT_FALSE(system->IsPlaying()) << "delay + duration + lifetime is 1.7 s";
}

TEST_F(ParticleSystemTest, ComingBackActiveStartsAfresh) {
    particles::ParticleSystem* system = Emitter();
    system->main.playOnActivate = true;
    system->emission.bursts.push_back({0.0f, 5});
    system->Play();
    system->Simulate(kFrame);
    ASSERT_EQ(system->Particles().size(), 5u);
    // Deactivating drops the live particles, and activating starts the cycle again at 0, so the
    // burst comes out a second time.
    system->GetObject()->SetActive(false);
    system->GetObject()->SetActive(true);
    EXPECT_TRUE(system->Particles().empty()) << "what was out went with the object";
    EXPECT_TRUE(system->IsPlaying());
    system->Simulate(kFrame);
    EXPECT_EQ(system->Particles().size(), 5u);
}

TEST_F(ParticleSystemTest, StandsWhileTimeStandsAndLeavesTheGamesRandomAlone) {
    particles::ParticleSystem* system = Emitter();
    system->main.playOnActivate = true;
    system->emission.rateOverTime = 60.0f;
    system->main.startSpeed = 1.0f;
    // Seeded twice: the first draw shows what the sequence gives, and the second must match it
    // after the emitter has run. One draw taken by the particles would shift the result.
    engine::Random::Seed(11);
    const int expected = engine::Random::R(0, 1000000);
    engine::Random::Seed(11);
    // No Play call: the activation flag alone starts the emitter. The frames go through the world
    // because the time scale acts there, not in a direct Simulate.
    world.RunFrames(10);
    ASSERT_FALSE(system->Particles().empty());
    EXPECT_EQ(engine::Random::R(0, 1000000), expected);

    const std::size_t out = system->Particles().size();
    const engine::Vec2 at = system->Particles().front().position;
    world.SetTimeScale(0.0f);
    world.RunFrames(10);
    EXPECT_EQ(system->Particles().size(), out);
    EXPECT_EQ(system->Particles().front().position.y, at.y);
}

}  // namespace
