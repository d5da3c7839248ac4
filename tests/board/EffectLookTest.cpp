// What the effects look like: each shows something while it plays and leaves nothing standing once
// its clip has run, and a blast that plays no clip still shows its particles.

#include <gtest/gtest.h>

#include <string>

#include "board/effects/NonVisualEffect.h"
#include "board/templates/UnitTemplates.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Object.h"
#include "platform/engine/Templates.h"
#include "platform/engine/testing/TestEngine.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/ui/Widget.h"

namespace {

// Builds effects from their registered templates in a test world, runs frames and measures what
// could be seen: the highest final alpha among the widgets and the number of live particles. Clip
// effects are measured part way through and again near the end of the clip, the surround blast
// right after take-out and once its length has passed. The last test reads the particle settings
// instead. The constructor registers the templates, which has to happen before an effect is looked
// up by name.
class EffectLookTest : public ::testing::Test {
protected:
    EffectLookTest() { RegisterEffectTemplates(); }

    // Gives null for an unknown name, which the callers assert on. One frame has already run on
    // return, so an effect that starts by itself is under way.
    engine::Object* TakeOut(const std::string& name) {
        engine::Object* effect = nullptr;
        world.Build([&] {
            const engine::Template* made = engine::Templates::Find("Prefab/Effect/" + name);
            effect = made != nullptr ? engine::Instantiate(*made) : nullptr;
        });
        world.RunFrames(1);
        return effect;
    }
    // An effect without widgets gives 0, so it meets the upper limits below and has to prove
    // itself through its particles.
    static float MostOpaqueWidget(const engine::Object& effect) {
        float most = 0.0f;
        for (const ui::Widget* widget : effect.GetComponentsInChildren<ui::Widget>()) {
            most = std::max(most, widget->FinalAlpha());
        }
        return most;
    }
    // Adds up the particles of all the systems found, since an effect may be made of several.
    static std::size_t LiveParticles(const engine::Object& effect) {
        std::size_t live = 0;
        for (const particles::ParticleSystem* system : effect.GetComponentsInChildren<particles::ParticleSystem>()) {
            live += system->Particles().size();
        }
        return live;
    }

    // Ready before the constructor's body runs, although declared last, and new for each test.
    engine::testing::TestEngine world;
};

TEST_F(EffectLookTest, ClipEffectsShowWhilePlayingAndLeaveNothingStanding) {
    struct Case {
        const char* effect;
        const char* clip;  // on the effect's first animation player
        float length;
    };
    const Case cases[] = {
        {"ingame_fx_start", "ingame_fx_start", TemplateClipLengths::STAGE_START},
        {"Block_3bomb", "Block_3bomb", TemplateClipLengths::GAME_OVER_BOMBS},
        {"Block_X", "Block_X", TemplateClipLengths::LINE_BLAST},
        {"Block_Y", "Block_Y", TemplateClipLengths::LINE_BLAST},
        {"brick_missileplus", "brick_missileplus", TemplateClipLengths::BRICK_MISSILE_PLUS},
        {"brick_pass", "brickpass", TemplateClipLengths::BRICK_PASS},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.effect);
        engine::Object* effect = TakeOut(row.effect);
        ASSERT_NE(effect, nullptr);
        auto* player = effect->GetComponentInChildren<engine::Animation>(true);
        ASSERT_NE(player, nullptr);
        ASSERT_TRUE(player->Play(row.clip));
        // Lengths are in seconds and 60 turns them into frames. A clip of one second is measured
        // after 18 frames and again after 39 more, at 57 of 60.
        world.RunFrames(static_cast<int>(row.length * 60.0f * 0.3f));
        EXPECT_TRUE(MostOpaqueWidget(*effect) > 0.2f || LiveParticles(*effect) > 0) << "something shows while it plays";
        // The effect goes back to its pool when its clip ends; by then it has all but faded.
        world.RunFrames(static_cast<int>(row.length * 60.0f * 0.65f));
        // The limit is not 0 because about a twentieth of the clip is still to run.
        EXPECT_LE(MostOpaqueWidget(*effect), 0.3f) << "nothing is left standing where the effect was";
        engine::Destroy(effect);
        world.RunFrames(1);
    }
}

TEST_F(EffectLookTest, SurroundBlastShowsItsParticlesWithoutAClip) {
    engine::Object* blast = TakeOut("Bomb");
    ASSERT_NE(blast, nullptr);
    // Only the single frame inside TakeOut has run and no clip was started, so these particles
    // come from the effect itself.
    EXPECT_GT(LiveParticles(*blast), 10u) << "the blast shows as soon as it is taken out";
    EXPECT_LE(MostOpaqueWidget(*blast), 0.01f) << "no square stands for the blast";
    world.RunFrames(static_cast<int>(TemplateClipLengths::BOMB_BLAST * 60.0f));
    EXPECT_EQ(LiveParticles(*blast), 0u) << "over within its length, before it goes back to its pool";
}

TEST_F(EffectLookTest, EveryParticleSystemOfTheEffectsIsDrawnWithAPicture) {
    for (const char* name : {"Star_01_Anim_03", "item_whole_atk", "item_missileplus", "item_turncancel", "ingame_fx_start",
                             "Block_3bomb", "Block_X", "Block_Y", "Bomb", "brick_missileplus", "rovivo_hit_02"}) {
        SCOPED_TRACE(name);
        engine::Object* effect = TakeOut(name);
        ASSERT_NE(effect, nullptr);
        for (const particles::ParticleSystem* system : effect->GetComponentsInChildren<particles::ParticleSystem>(true)) {
            EXPECT_FALSE(system->renderer.spriteName.empty()) << system->GetObject()->name;
            // The object's name goes into the message because one effect can hold several systems.
            EXPECT_LT(system->main.startSize, 0.5f) << system->GetObject()->name << ": sizes are in world units";
        }
        engine::Destroy(effect);
        world.RunFrames(1);
    }
}

}  // namespace
