// The effect templates of "Prefab/Effect".
//
//   Particle effects (VisualEffect): "Star_01_Anim_03", "item_whole_atk", "item_missileplus"
//   (looping), "item_turncancel".
//   Animation effects (NonVisualEffect): "ingame_fx_start", "Block_3bomb"; with
//   BrickMissilePlusManager: "brick_missileplus" (its particles under "Particle pang_01") and
//   "brick_pass" (its banner clip "brickpass" on the child "brick_pass").
//   Item-pool effects: "Block_X", "Block_Y", "Bomb" (NonVisualEffect_Effect_Item) and the brick-hit
//   score "rovivo_hit_02" (VisualEffect_Effect_Item):
//     rovivo_hit_02
//       rovivo_clear_0, rovivo_clear_1      the square and the triangle hit particles
//       Label_score
//         img_1, img_2, img_3               digit sprites "saga_stage_num_<digit>"

#include <functional>
#include <string>

#include "board/BrickMissilePlusManager.h"
#include "board/EffectPlaySound.h"
#include "board/NonVisualEffect.h"
#include "board/NonVisualEffect_Effect_Item.h"
#include "board/PooledObject.h"
#include "board/VisualEffect.h"
#include "board/VisualEffect_Effect_Item.h"
#include "board/templates/TemplateParts.h"
#include "board/templates/UnitTemplates.h"
#include "platform/engine/Templates.h"

namespace {

using namespace template_parts;

engine::Object* EffectRoot(const std::string& name, engine::Object* parent) {
    engine::Object* root = engine::CreateObject(name, parent);
    root->AddComponent<PooledObject>();
    return root;
}

void AddSound(engine::Object* object, const char* clip) {
    auto* sound = object->AddComponent<EffectPlaySound>();
    sound->clip = clip;
}

void Register(const std::string& name, std::function<engine::Object*(engine::Object*)> builder) {
    engine::Templates::Register("Prefab/Effect/" + name, std::move(builder));
}

// A particle effect of one system on its root.
void RegisterParticleEffect(const std::string& name, ParticleLook look, const char* sound) {
    Register(name, [name, look, sound](engine::Object* parent) {
        engine::Object* root = EffectRoot(name, parent);
        AddParticles(root, look);
        if (sound != nullptr) AddSound(root, sound);
        root->AddComponent<VisualEffect>();
        return root;
    });
}

// An animation effect: one clip of the template's name on a full-width picture.
template <typename Effect>
void RegisterClipEffect(const std::string& name, float clipLength, const char* sprite, float width, float height) {
    Register(name, [name, clipLength, sprite, width, height](engine::Object* parent) {
        engine::Object* root = EffectRoot(name, parent);
        AddSprite(root, sprite, width, height, {1.0f, 1.0f, 1.0f, 0.85f});
        AddClips(root, {{name.c_str(), clipLength}});
        AddSound(root, "Audio/sound_Item_xy");
        root->AddComponent<Effect>();
        return root;
    });
}

engine::Object* BuildBrickMissilePlus(engine::Object* parent) {
    engine::Object* root = EffectRoot("brick_missileplus", parent);
    AddSprite(root, "white", 40.0f, 40.0f, {1.0f, 0.9f, 0.4f, 1.0f});
    AddClips(root, {{"brick_missileplus", TemplateClipLengths::BRICK_MISSILE_PLUS}});
    AddSound(root, "Audio/sound_brick_missileplus");
    engine::Object* pang = Child(root, "Particle pang_01");
    AddParticles(pang, {0.3f, 0.0f, 0.3f, false, {1.0f, 0.85f, 0.3f, 1.0f}, 1.2f, 30});
    engine::Object* casting = Child(pang, "Particle casting_01");
    AddParticles(casting, {0.5f, 0.1f, 0.4f, false, {1.0f, 1.0f, 0.6f, 1.0f}, 0.8f, 20});
    AddParticles(Child(casting, "Particle glow_01"), {0.6f, 0.0f, 0.3f, false, {1.0f, 1.0f, 1.0f, 0.7f}, 1.5f, 5});
    AddParticles(Child(casting, "Particle ring_01"), {0.4f, 0.1f, 0.3f, false, {1.0f, 0.8f, 0.2f, 1.0f}, 1.0f, 5});
    AddParticles(Child(casting, "Particle linein_01"), {0.6f, 0.0f, 0.3f, false, {1.0f, 0.95f, 0.5f, 1.0f}, 0.5f, 40});
    auto* release = root->AddComponent<NonVisualEffect>();
    release->maxDuration = TemplateClipLengths::BRICK_MISSILE_PLUS;
    root->AddComponent<BrickMissilePlusManager>();
    return root;
}

engine::Object* BuildBrickPass(engine::Object* parent) {
    engine::Object* root = EffectRoot("brick_pass", parent);
    AddSprite(root, "white", 720.0f, 120.0f, {0.1f, 0.1f, 0.2f, 0.6f});
    engine::Object* banner = Child(root, "brick_pass");
    AddLabel(banner, "PASS", 60);
    AddClips(banner, {{"brickpass", TemplateClipLengths::BRICK_PASS}});
    root->AddComponent<NonVisualEffect>();
    root->AddComponent<BrickMissilePlusManager>();
    return root;
}

engine::Object* BuildScoreEffect(engine::Object* parent) {
    engine::Object* root = EffectRoot("rovivo_hit_02", parent);
    const ParticleLook hit{0.3f, 0.0f, 0.4f, false, engine::Color::White(), 0.6f, 30};
    AddParticles(Child(root, "rovivo_clear_0"), hit);
    AddParticles(Child(root, "rovivo_clear_1"), hit);
    engine::Object* score = Child(root, "Label_score");
    const float digitX[] = {-18.0f, 0.0f, 18.0f};
    for (int digit = 0; digit < 3; ++digit) {
        engine::Object* image = Child(score, "img_" + std::to_string(digit + 1), {digitX[digit], 0.0f, 0.0f});
        AddSprite(image, std::string(VisualEffect_Effect_Item::DIGIT_SPRITE_PREFIX) + "0", 18.0f, 26.0f);
    }
    root->AddComponent<VisualEffect_Effect_Item>();
    return root;
}

}  // namespace

void RegisterEffectTemplates() {
    RegisterParticleEffect("Star_01_Anim_03", {0.8f, 0.0f, 0.6f, false, {1.0f, 0.9f, 0.3f, 1.0f}, 1.0f, 30}, nullptr);
    RegisterParticleEffect("item_whole_atk", {1.0f, 0.0f, 0.5f, false, {0.7f, 0.85f, 1.0f, 1.0f}, 2.0f, 60},
                           "Audio/sound_Item_xy");
    // Plays until the booster stops it.
    RegisterParticleEffect("item_missileplus", {1.0f, 0.0f, 0.5f, true, {1.0f, 0.8f, 0.3f, 1.0f}, 1.0f, 40},
                           "Audio/sound_brick_missileplus");
    RegisterParticleEffect("item_turncancel", {0.8f, 0.0f, 0.5f, false, {0.6f, 1.0f, 0.6f, 1.0f}, 1.0f, 40},
                           "Audio/sound_popup");

    RegisterClipEffect<NonVisualEffect>("ingame_fx_start", TemplateClipLengths::STAGE_START, "white", 720.0f, 200.0f);
    RegisterClipEffect<NonVisualEffect>("Block_3bomb", TemplateClipLengths::GAME_OVER_BOMBS, "white", 720.0f, 240.0f);
    Register("brick_missileplus", BuildBrickMissilePlus);
    Register("brick_pass", BuildBrickPass);

    RegisterClipEffect<NonVisualEffect_Effect_Item>("Block_X", TemplateClipLengths::LINE_BLAST, "white", 720.0f, 40.0f);
    RegisterClipEffect<NonVisualEffect_Effect_Item>("Block_Y", TemplateClipLengths::LINE_BLAST, "white", 40.0f, 900.0f);
    RegisterClipEffect<NonVisualEffect_Effect_Item>("Bomb", TemplateClipLengths::BOMB_BLAST, "white", 234.0f, 234.0f);
    Register("rovivo_hit_02", BuildScoreEffect);
}
