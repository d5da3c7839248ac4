/*
 * Checks that board effects measure their own length, go back to the right pool once it has run
 * out, and show scores, colours and volumes as asked. The fixture starts a test engine, registers
 * the effect templates and fetches the shared factory; a test then creates the pools it needs
 * before asking for an effect. Time passes only when frames are run, so a release is pinned down
 * by stepping to just before it and then just past it. The score tests build on the same fixture
 * and take one score effect in advance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/effects/BrickMissilePlusManager.h"
#include "board/pools/GameUnitFactory.h"
#include "board/effects/NonVisualEffect.h"
#include "board/effects/NonVisualEffect_Effect_Item.h"
#include "board/pools/ObjectPoolManager.h"
#include "board/pools/ObjectPoolManager_Effect_Item.h"
#include "board/pools/PooledObject.h"
#include "board/effects/VisualEffect.h"
#include "board/effects/VisualEffect_Effect_Item.h"
#include "board/templates/UnitTemplates.h"
#include "core/sound/SoundManager.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/engine/testing/TestEngine.h"

namespace {

constexpr const char* kEffects = "Prefab/Effect";

// A particle effect of two systems: the longer lasts 0.2 + 0.3 + 0.25 = 0.75 s.
void RegisterSparks(const std::string& name, float duration, bool loop) {
    // The name is captured by copy because the builder can run after this function has returned,
    // when the caller's string may be gone. The path, such as Prefab/Effect/sparks, must match the
    // folder and name later given to CreatePool.
    engine::Templates::Register(std::string(kEffects) + "/" + name, [name, duration, loop](engine::Object* parent) {
        engine::Object* root = engine::CreateObject(name, parent);
        root->AddComponent<PooledObject>();
        auto* first = root->AddComponent<particles::ParticleSystem>();
        first->main.duration = duration;
        // With no delay and no particle lifetime, the duration alone decides how long this system
        // lasts.
        first->main.startDelay = 0.0f;
        first->main.startLifetime = 0.0f;
        auto* second = engine::CreateObject("Glow", root)->AddComponent<particles::ParticleSystem>();
        // With a duration of 0.75 s this one gets 0.3 s, so the expected length comes out only if
        // the longer system is the one that counts.
        second->main.duration = duration * 0.4f;
        // Only this child can loop, so the looping test also shows that one looping system makes
        // the whole effect a looping one.
        second->main.loop = loop;
        second->main.startLifetime = 0.0f;
        root->AddComponent<VisualEffect>();
        return root;
    });
}

class EffectTest : public ::testing::Test {
protected:
    EffectTest() {
        RegisterEffectTemplates();
        factory = GameUnitFactory::Instance();
        panel = engine::CreateObject("Panel_temp");
    }

    // An effect counts as returned only when it is both switched off and hung back under the
    // pool's own object; one merely hidden under the panel does not. The pool is a parameter
    // because effects come from two managers.
    bool Parked(const engine::Component* effect, const engine::Component* pool) const {
        return !effect->GetObject()->ActiveSelf() && effect->GetObject()->Parent() == pool->GetObject();
    }
    // Frames of 1/60 s until `seconds` of game time have passed.
    void RunSeconds(float seconds) { world.RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    engine::testing::TestEngine world;
    GameUnitFactory* factory = nullptr;
    engine::Object* panel = nullptr;
};

TEST_F(EffectTest, AParticleEffectLastsItsLongestSystemAtLeastATenth) {
    // The second row lies below the floor: 0.02 s is raised to 0.1 s, while 0.75 s is kept as it
    // is.
    const std::vector<std::pair<float, float>> rows{{0.75f, 0.75f}, {0.02f, 0.1f}};
    for (const auto& [duration, measured] : rows) {
        // The length is part of the name, so the two rows get separate templates and separate
        // pools.
        const std::string name = "sparks_" + std::to_string(duration);
        RegisterSparks(name, duration, false);
        ObjectPoolManager::Instance()->CreatePool(kEffects, name, 1);
        VisualEffect* effect = factory->CreateVisualEffect(name, {}, true, panel);
        ASSERT_NE(effect, nullptr);
        EXPECT_FLOAT_EQ(effect->maxDuration, measured);
        EXPECT_FALSE(effect->isLooping);
        EXPECT_EQ(effect->particles.size(), 2u);
    }
}

TEST_F(EffectTest, AnEffectReleasesItselfAfterItsLengthInGameTimeOnly) {
    RegisterSparks("sparks", 0.5f, false);
    ObjectPoolManager::Instance()->CreatePool(kEffects, "sparks", 1);
    VisualEffect* effect = factory->CreateVisualEffect("sparks", {}, true, panel);
    ASSERT_NE(effect, nullptr);
    // A one-shot effect reports itself stopped from the start and is released without any call to
    // Stop; the looping effect further down starts with false.
    EXPECT_TRUE(effect->isStopped);

    RunSeconds(0.25f);
    world.SetTimeScale(0.0f);  // the pause menu
    // These 120 frames run at time scale 0 and add nothing to the 0.25 s already played. A release
    // counted in frames or real time would have fired by now.
    RunSeconds(2.0f);
    EXPECT_FALSE(Parked(effect, ObjectPoolManager::Instance()));
    world.SetTimeScale(1.0f);
    RunSeconds(0.2f);
    EXPECT_FALSE(Parked(effect, ObjectPoolManager::Instance()));
    // The effect has played 15 + 12 = 27 of its 30 frames here; 6 more carry it past its end at
    // 0.5 s.
    RunSeconds(0.1f);
    EXPECT_TRUE(Parked(effect, ObjectPoolManager::Instance()));
}

// Taken out again before the release of its last use fired, an effect gets its whole length again.
TEST_F(EffectTest, AnEffectTakenOutAgainIsNotCutShortByItsEarlierRelease) {
    RegisterSparks("sparks", 0.5f, false);
    ObjectPoolManager::Instance()->CreatePool(kEffects, "sparks", 1);
    // With a single clone in the pool, the second GetObject has to hand out the very object that
    // was just released, which the test asserts below.
    ObjectPoolManager::Instance()->CreatePool(kEffects, "ingame_fx_start", 1);
    struct Row {
        std::string name;
        float length;
    };
    for (const Row& row : {Row{"sparks", 0.5f}, Row{"ingame_fx_start", TemplateClipLengths::STAGE_START}}) {
        engine::Object* first = ObjectPoolManager::Instance()->GetObject(kEffects, row.name, {}, true, panel);
        ASSERT_NE(first, nullptr) << row.name;
        RunSeconds(row.length * 0.5f);
        ObjectPoolManager::Instance()->ReleaseObject(first);  // given back early
        engine::Object* again = ObjectPoolManager::Instance()->GetObject(kEffects, row.name, {}, true, panel);
        ASSERT_EQ(again, first);
        // For sparks, the first use ran 15 frames and this runs 23 more. A release left over from
        // the first use would fall due at frame 30, inside this stretch, while the second use has
        // played only 23 of its own 30 frames.
        RunSeconds(row.length * 0.75f);
        EXPECT_TRUE(again->ActiveSelf()) << row.name;
        // Nine more frames bring the second use of sparks to 32, just past its own end.
        RunSeconds(row.length * 0.3f);
        EXPECT_FALSE(again->ActiveSelf()) << row.name;
    }
}

TEST_F(EffectTest, ALoopingEffectStaysUntilStoppedThenOneMoreLength) {
    RegisterSparks("aura", 0.5f, true);
    ObjectPoolManager::Instance()->CreatePool(kEffects, "aura", 1);
    VisualEffect* aura = factory->CreateVisualEffect("aura", {}, true, panel);
    ASSERT_NE(aura, nullptr);
    EXPECT_TRUE(aura->isLooping);
    EXPECT_FALSE(aura->isStopped);
    // Six times the 0.5 s length, so a release by length alone would have fired long before.
    RunSeconds(3.0f);
    EXPECT_FALSE(Parked(aura, ObjectPoolManager::Instance()));

    aura->Stop();
    aura->Stop();  // a second stop does not push the end further
    // The remaining length counts from Stop, not from the start: 27 frames are 0.45 s of the last
    // 0.5 s, and the next 6 pass it.
    RunSeconds(0.45f);
    EXPECT_FALSE(Parked(aura, ObjectPoolManager::Instance()));
    RunSeconds(0.1f);
    EXPECT_TRUE(Parked(aura, ObjectPoolManager::Instance()));
}

TEST_F(EffectTest, AnimationEffectsTakeTheLengthOfTheirClip) {
    factory->CreatePool3();
    struct Row {
        const char* name;
        float length;
        // Chooses the creating method and with it the pool: true for the item effects, false for
        // the general one.
        bool itemPool;
    };
    const std::vector<Row> rows{{"ingame_fx_start", TemplateClipLengths::STAGE_START, false},
                                {"Block_3bomb", TemplateClipLengths::GAME_OVER_BOMBS, false},
                                {"brick_pass", 2.0f, false},
                                {"Block_X", TemplateClipLengths::LINE_BLAST, true},
                                {"Bomb", TemplateClipLengths::BOMB_BLAST, true}};
    for (const Row& row : rows) {
        NonVisualEffect* effect = row.itemPool ? factory->CreateNonVisualEffect_Item(row.name, {}, false, panel)
                                               : factory->CreateNonVisualEffect(row.name, {}, false, panel);
        ASSERT_NE(effect, nullptr) << row.name;
        EXPECT_FLOAT_EQ(effect->maxDuration, row.length) << row.name;
    }
    // The blasts go back to the item pool.
    NonVisualEffect_Effect_Item* blast = factory->CreateNonVisualEffect_Item("Block_Y", {}, false, panel);
    // Destroy gives the blast back at once, without waiting for its clip to end.
    blast->Destroy();
    EXPECT_TRUE(Parked(blast, ObjectPoolManager_Effect_Item::Instance()));
}

TEST_F(EffectTest, TheEffectSwitchSetsTheVolumeAndARemovalSilencesTheSound) {
    factory->CreatePool3();
    NonVisualEffect* blast = factory->CreateNonVisualEffect_Item("Block_X", {}, false, panel);
    ASSERT_NE(blast->m_playsound.Get(), nullptr);
    prefs::MemoryPreferenceStore store;
    // Set before the sound manager is initialised, so that a preference store is in place when the
    // manager starts and when the switch is changed.
    prefs::SetCurrent(&store);
    SoundManager::Instance()->Initialize();
    SoundManager::Instance()->TurnEffectOff();
    // The blast is asked to look at the switch after each change; its volume is then 0 with
    // effects off and 1 with them on.
    blast->CheckSound();
    EXPECT_FLOAT_EQ(blast->m_playsound->volume, 0.0f);
    SoundManager::Instance()->TurnEffectOn();
    blast->CheckSound();
    EXPECT_FLOAT_EQ(blast->m_playsound->volume, 1.0f);
    // The store is a local of this test, so the global pointer to it is cleared before it goes out
    // of scope.
    prefs::SetCurrent(nullptr);

    blast->PlayAni("Block_X");
    EXPECT_TRUE(blast->animations->IsPlaying("Block_X"));
    blast->Destroy();
    EXPECT_FALSE(blast->m_playsound->IsEnabled());
}

class ScoreEffectTest : public EffectTest {
protected:
    // The base constructor has already set the factory and the panel. The pool must be filled
    // before the score effect can be taken from it.
    ScoreEffectTest() {
        factory->CreatePool4();
        score = factory->CreatePooledObject_Effect_Item("rovivo_hit_02", {}, true, panel);
    }
    // Sprite names in the order of the three fields. Inactive sprites are left out, so a two-digit
    // score gives a list of two.
    std::vector<std::string> Digits() const {
        std::vector<std::string> shown;
        for (const auto* sprite : {&score->m_rovivo_hit_02_score_1, &score->m_rovivo_hit_02_score_2,
                                   &score->m_rovivo_hit_02_score_3}) {
            if ((*sprite)->GetObject()->ActiveSelf()) shown.push_back((*sprite)->SpriteName());
        }
        return shown;
    }
    VisualEffect_Effect_Item* score = nullptr;
};

TEST_F(ScoreEffectTest, ShowsTwoDigitsUpToNinetyAndThreeAbove) {
    ASSERT_NE(score, nullptr);
    struct Row {
        int addscore;
        std::vector<std::string> digits;
        float firstX;
    };
    // A single digit is padded with a zero, so 7 shows as 07. The first digit's x fits digits 18
    // apart and centred: two start at -9, three at -18.
    const std::vector<Row> rows{
        {7, {"saga_stage_num_0", "saga_stage_num_7"}, -9.0f},
        {90, {"saga_stage_num_9", "saga_stage_num_0"}, -9.0f},
        {100, {"saga_stage_num_1", "saga_stage_num_0", "saga_stage_num_0"}, -18.0f},
        {345, {"saga_stage_num_3", "saga_stage_num_4", "saga_stage_num_5"}, -18.0f},
    };
    for (const Row& row : rows) {
        // One effect shows all rows in turn, so the step from 90 to 100 also needs the third digit
        // to appear again.
        score->ChangeScoreImage(row.addscore);
        EXPECT_EQ(Digits(), row.digits) << row.addscore;
        EXPECT_FLOAT_EQ(score->m_rovivo_hit_02_score_1->LocalPosition().x, row.firstX) << row.addscore;
    }
}

TEST_F(ScoreEffectTest, ColoursTurnsAndSwitchesTheHitSystems) {
    ASSERT_NE(score, nullptr);
    particles::ParticleSystem& square = *score->m_rovivo_hit_02_1;
    particles::ParticleSystem& triangle = *score->m_rovivo_hit_02_2;
    // A copy, so it keeps the old colour for the comparison after the calls.
    const engine::Color before = square.main.startColor;
    // Colour numbers 0 and 9 are ignored and leave the colour alone, while 4 sets one.
    score->Set_rovivo_hit_02(1, 0);
    score->Set_rovivo_hit_02(1, 9);
    EXPECT_EQ(square.main.startColor, before);
    score->Set_rovivo_hit_02(1, 4);
    EXPECT_EQ(square.main.startColor, (engine::Color{27.0f / 255.0f, 212.0f / 255.0f, 226.0f / 255.0f, 1.0f}));
    score->Set_rovivo_hit_02_1();
    EXPECT_EQ(square.main.startColor, (engine::Color{254.0f / 255.0f, 37.0f / 255.0f, 1.0f, 1.0f}));

    // Shape 3 changes three things together: the position, the particles' start rotation and the
    // emitter's own rotation. Shape 0 afterwards resets the position.
    score->Set_rovivo_hit_02_Set2(2, 3);
    EXPECT_EQ(triangle.LocalPosition(), (engine::Vec3{10.0f, 10.0f, 0.0f}));
    EXPECT_FLOAT_EQ(triangle.main.startRotation, engine::kPi);
    EXPECT_FLOAT_EQ(triangle.shape.rotation.z, 90.0f);
    score->Set_rovivo_hit_02_Set2(2, 0);
    EXPECT_EQ(triangle.LocalPosition(), (engine::Vec3{0.0f, 0.0f, 0.0f}));
    EXPECT_FLOAT_EQ(triangle.main.startRotation, engine::kPi);  // shape 0 keeps the turn

    // Only the y scale follows the factor; x and z stay at 1.
    score->Set_rovivo_hit_02_Scale(2, 1.4f);
    EXPECT_EQ(triangle.GetObject()->LocalScale(), (engine::Vec3{1.0f, 1.4f, 1.0f}));
    // The state is checked after the second call: choosing 2 leaves the triangle on and the square
    // off.
    score->Set_rovivo_hit_02_OnOff(3);
    score->Set_rovivo_hit_02_OnOff(2);
    EXPECT_FALSE(square.GetObject()->ActiveSelf());
    EXPECT_TRUE(triangle.GetObject()->ActiveSelf());
}

TEST_F(EffectTest, TheBrickPassFollowsThePassSpeed) {
    factory->CreatePool3();
    BrickMissilePlusManager* missile = factory->CreateVisualEffect_BallPlusMissile("brick_missileplus", {}, false, panel);
    ASSERT_NE(missile, nullptr);
    // A pass speed of 2 has to arrive as simulation speed 3 in all five systems, or parts of the
    // effect would run out of step.
    missile->ChagneTime(2.0f);
    for (const auto* system : {&missile->particle_pang, &missile->particle_casting, &missile->particle_glow,
                               &missile->particle_ring, &missile->particle_linein}) {
        ASSERT_NE(system->Get(), nullptr);
        EXPECT_FLOAT_EQ((*system)->main.simulationSpeed, 3.0f);
    }
    EXPECT_NE(missile->_uisprite.Get(), nullptr);
    missile->Destroy();
    EXPECT_TRUE(Parked(missile, ObjectPoolManager::Instance()));
}

}  // namespace
