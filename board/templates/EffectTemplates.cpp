// The effect templates of "Prefab/Effect". Every effect is drawn by its particles and by sprites
// that its clip fades in and out (board/templates/PieceClips): none leaves a plain picture standing.
//
//   Particle effects (VisualEffect): "Star_01_Anim_03", "item_whole_atk", "item_missileplus"
//   (looping), "item_turncancel".
//   Animation effects (NonVisualEffect): "ingame_fx_start" (rings "Ring_1", "Ring_2" and "Sparks"
//   at the launcher), "Block_3bomb" ("Flash" and "Fire" along the last line); with
//   BrickMissilePlusManager: "brick_missileplus" (its particles under "Particle pang_01") and
//   "brick_pass" (its banner clip "brickpass" on the child "brick_pass").
//   Item-pool effects (NonVisualEffect_Effect_Item): "Block_X", "Block_Y" ("Beam" and "Sparks"),
//   "Bomb" (particles "Glow", "Sparks", "Debris" that start as it is taken out: the surround blast
//   plays no clip), and the brick-hit score "rovivo_hit_02" (VisualEffect_Effect_Item):
//     rovivo_hit_02
//       rovivo_clear_0, rovivo_clear_1      the square and the triangle hit particles
//       Label_score
//         img_1, img_2, img_3               digit sprites "saga_stage_num_<digit>"
//   Hints of the first stages (looping tweens, no pool): "finger" (a finger tapping the button it
//   is put on), "fx_target" and "fx_target_line" (the aiming guide's mark and its line).

#include <functional>
#include <string>

#include "board/effects/BrickMissilePlusManager.h"
#include "board/effects/EffectPlaySound.h"
#include "board/effects/NonVisualEffect.h"
#include "board/effects/NonVisualEffect_Effect_Item.h"
#include "board/pools/PooledObject.h"
#include "board/effects/VisualEffect.h"
#include "board/effects/VisualEffect_Effect_Item.h"
#include "board/templates/PieceClips.h"
#include "board/templates/TemplateParts.h"
#include "board/templates/UnitTemplates.h"
#include "platform/engine/Templates.h"
#include "platform/ui/Tween.h"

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

constexpr engine::Color kBlastOrange{1.0f, 0.62f, 0.2f, 1.0f};
constexpr engine::Color kBlastYellow{1.0f, 0.9f, 0.45f, 1.0f};

// The stage start at the launcher: two rings spread out and fade while sparks rise.
engine::Object* BuildStageStart(engine::Object* parent) {
    engine::Object* root = EffectRoot("ingame_fx_start", parent);
    for (const char* ring : {"Ring_1", "Ring_2"}) {
        AddSprite(Child(root, ring), "fx_ring", 160.0f, 160.0f, {0.55f, 0.8f, 1.0f, 1.0f})->SetAlpha(0.0f);
    }
    AddParticles(Child(root, "Sparks"),
                 {.duration = 0.6f, .startLifetime = 0.9f, .startColor = {0.7f, 0.9f, 1.0f, 1.0f}, .startSize = 0.035f,
                  .maxParticles = 40, .burst = 16, .rate = 30.0f, .speed = 0.55f, .gravity = 0.5f, .direction = 30.0f,
                  .arc = 120.0f, .endSize = 0.3f});
    auto* clips = root->AddComponent<engine::Animation>();
    clips->AddClip("ingame_fx_start", TemplateClipLengths::STAGE_START,
                   effect_clips::SpreadingRings(TemplateClipLengths::STAGE_START));
    AddSound(root, "Audio/sound_Item_xy");
    root->AddComponent<NonVisualEffect>();
    return root;
}

// The game-over bombs along the last line: a flash and three rounds of fire across the board.
engine::Object* BuildGameOverBombs(engine::Object* parent) {
    engine::Object* root = EffectRoot("Block_3bomb", parent);
    AddSprite(Child(root, "Flash"), "fx_glow", 760.0f, 120.0f, kBlastOrange)->SetAlpha(0.0f);
    particles::ParticleSystem* fire = AddParticles(
        Child(root, "Fire"), {.duration = 1.0f, .startLifetime = 0.6f, .startColor = kBlastOrange, .startSize = 0.12f,
                              .maxParticles = 120, .sprite = "fx_glow", .speed = 0.25f, .boxWidth = 1.05f,
                              .boxHeight = 0.04f, .endSize = 1.8f});
    for (float at : {0.0f, 0.4f, 0.8f}) fire->emission.bursts.push_back({at, 36});
    auto* clips = root->AddComponent<engine::Animation>();
    clips->AddClip("Block_3bomb", TemplateClipLengths::GAME_OVER_BOMBS,
                   effect_clips::FadingFlash(TemplateClipLengths::GAME_OVER_BOMBS, 0.8f));
    AddSound(root, "Audio/sound_Item_xy");
    root->AddComponent<NonVisualEffect>();
    return root;
}

// A row or column blast: a beam across the board and sparks along it.
engine::Object* BuildLineBlast(const std::string& name, bool horizontal, engine::Object* parent) {
    engine::Object* root = EffectRoot(name, parent);
    ui::Sprite* beam = AddSprite(Child(root, "Beam"), "white", horizontal ? 720.0f : 40.0f,
                                 horizontal ? 40.0f : 900.0f, {1.0f, 0.95f, 0.7f, 1.0f});
    beam->SetAlpha(0.0f);
    AddParticles(Child(root, "Sparks"),
                 {.duration = 0.1f, .startLifetime = 0.4f, .startColor = kBlastYellow, .startSize = 0.04f,
                  .maxParticles = 40, .burst = 36, .speed = 0.2f, .boxWidth = horizontal ? 1.1f : 0.02f,
                  .boxHeight = horizontal ? 0.02f : 1.4f, .endSize = 0.3f});
    auto* clips = root->AddComponent<engine::Animation>();
    clips->AddClip(name, TemplateClipLengths::LINE_BLAST, effect_clips::LineBlast(horizontal, TemplateClipLengths::LINE_BLAST));
    AddSound(root, "Audio/sound_Item_xy");
    root->AddComponent<NonVisualEffect_Effect_Item>();
    return root;
}

// The surround blast plays no clip: its particles start as it is taken out. Its clip only gives its
// length.
engine::Object* BuildSurroundBlast(engine::Object* parent) {
    engine::Object* root = EffectRoot("Bomb", parent);
    AddParticles(Child(root, "Glow"), {.duration = 0.05f, .startLifetime = 0.4f, .startColor = kBlastOrange,
                                       .startSize = 0.3f, .maxParticles = 2, .sprite = "fx_glow", .burst = 2,
                                       .sizeSpread = 0.2f, .endSize = 1.3f});
    AddParticles(Child(root, "Sparks"), {.duration = 0.05f, .startLifetime = 0.45f, .startColor = kBlastYellow,
                                         .startSize = 0.045f, .maxParticles = 30, .burst = 26, .speed = 0.75f,
                                         .gravity = 0.4f, .endSize = 0.3f});
    AddParticles(Child(root, "Debris"), {.duration = 0.05f, .startLifetime = 0.5f, .startColor = {1.0f, 0.5f, 0.25f, 1.0f},
                                         .startSize = 0.035f, .maxParticles = 12, .sprite = "fx_square", .burst = 10,
                                         .speed = 0.5f, .rotationSpread = engine::kPi, .angularSpeed = 8.0f,
                                         .gravity = 0.8f, .endAlpha = 0.2f});
    AddClips(root, {{"Bomb", TemplateClipLengths::BOMB_BLAST}});
    AddSound(root, "Audio/sound_Item_xy");
    root->AddComponent<NonVisualEffect_Effect_Item>();
    return root;
}

engine::Object* BuildBrickMissilePlus(engine::Object* parent) {
    engine::Object* root = EffectRoot("brick_missileplus", parent);
    AddSprite(root, "fx_glow", 90.0f, 90.0f, {1.0f, 0.9f, 0.4f, 1.0f});
    root->AddComponent<engine::Animation>()->AddClip("brick_missileplus", TemplateClipLengths::BRICK_MISSILE_PLUS,
                                                     effect_clips::FadingGlow(TemplateClipLengths::BRICK_MISSILE_PLUS));
    AddSound(root, "Audio/sound_brick_missileplus");
    engine::Object* pang = Child(root, "Particle pang_01");
    AddParticles(pang, {.duration = 0.3f, .startLifetime = 0.3f, .startColor = {1.0f, 0.85f, 0.3f, 1.0f},
                        .startSize = 0.04f, .maxParticles = 30, .burst = 16, .speed = 0.5f, .endSize = 0.3f});
    engine::Object* casting = Child(pang, "Particle casting_01");
    AddParticles(casting, {.duration = 0.5f, .startDelay = 0.1f, .startLifetime = 0.4f,
                           .startColor = {1.0f, 1.0f, 0.6f, 1.0f}, .startSize = 0.025f, .maxParticles = 20,
                           .rate = 36.0f, .speed = 0.3f, .direction = 60.0f, .arc = 60.0f});
    AddParticles(Child(casting, "Particle glow_01"),
                 {.duration = 0.6f, .startLifetime = 0.3f, .startColor = {1.0f, 1.0f, 1.0f, 0.7f}, .startSize = 0.12f,
                  .maxParticles = 5, .sprite = "fx_glow", .burst = 1, .endSize = 2.0f});
    AddParticles(Child(casting, "Particle ring_01"),
                 {.duration = 0.4f, .startDelay = 0.1f, .startLifetime = 0.3f, .startColor = {1.0f, 0.8f, 0.2f, 1.0f},
                  .startSize = 0.08f, .maxParticles = 5, .sprite = "fx_ring", .burst = 1, .sizeSpread = 0.0f,
                  .endSize = 3.0f});
    AddParticles(Child(casting, "Particle linein_01"),
                 {.duration = 0.6f, .startLifetime = 0.3f, .startColor = {1.0f, 0.95f, 0.5f, 1.0f}, .startSize = 0.02f,
                  .maxParticles = 40, .rate = 50.0f, .speed = 0.6f, .direction = 90.0f, .arc = 0.0f,
                  .boxWidth = 0.06f});
    auto* release = root->AddComponent<NonVisualEffect>();
    release->maxDuration = TemplateClipLengths::BRICK_MISSILE_PLUS;
    root->AddComponent<BrickMissilePlusManager>();
    return root;
}

engine::Object* BuildBrickPass(engine::Object* parent) {
    engine::Object* root = EffectRoot("brick_pass", parent);
    AddSprite(root, "white", 720.0f, 120.0f, {0.1f, 0.1f, 0.2f, 0.6f})->SetAlpha(0.0f);
    engine::Object* banner = Child(root, "brick_pass");
    AddLabel(banner, "PASS", 60)->SetAlpha(0.0f);
    banner->AddComponent<engine::Animation>()->AddClip(
        "brickpass", TemplateClipLengths::BRICK_PASS, effect_clips::Banner(TemplateClipLengths::BRICK_PASS, 0.6f));
    root->AddComponent<NonVisualEffect>();
    root->AddComponent<BrickMissilePlusManager>();
    return root;
}

engine::Object* BuildScoreEffect(engine::Object* parent) {
    engine::Object* root = EffectRoot("rovivo_hit_02", parent);
    // The broken brick bursts into chips: squares for a square brick, triangles for a triangle
    // (turned by the brick's shape).
    ParticleLook chips{.duration = 0.3f, .startLifetime = 0.5f, .startSize = 0.045f, .maxParticles = 30,
                       .sprite = "fx_square", .burst = 14, .speed = 0.5f, .rotationSpread = engine::kPi,
                       .angularSpeed = 5.0f, .gravity = 1.0f, .endSize = 0.3f};
    AddParticles(Child(root, "rovivo_clear_0"), chips);
    chips.sprite = "fx_triangle";
    chips.rotationSpread = 0.0f;
    chips.arc = 180.0f;
    AddParticles(Child(root, "rovivo_clear_1"), chips);
    engine::Object* score = Child(root, "Label_score");
    const float digitX[] = {-18.0f, 0.0f, 18.0f};
    for (int digit = 0; digit < 3; ++digit) {
        engine::Object* image = Child(score, "img_" + std::to_string(digit + 1), {digitX[digit], 0.0f, 0.0f});
        AddSprite(image, std::string(VisualEffect_Effect_Item::DIGIT_SPRITE_PREFIX) + "0", 18.0f, 26.0f);
    }
    root->AddComponent<VisualEffect_Effect_Item>();
    return root;
}

// The hints of the first stages stay where the game puts them until it hides them: they loop on
// their own tweens, which run on real time, and belong to no pool.
constexpr engine::Color kHintYellow{1.0f, 0.92f, 0.35f, 1.0f};
constexpr int kHintDepth = 30;

ui::TweenScale* AddPulse(engine::Object* object, float from, float to, float seconds) {
    auto* pulse = object->AddComponent<ui::TweenScale>();
    pulse->from = {from, from, 1.0f};
    pulse->to = {to, to, 1.0f};
    pulse->duration = seconds;
    pulse->style = ui::PlayStyle::PingPong;
    pulse->method = ui::TweenMethod::EaseInOut;
    return pulse;
}

// A finger that taps the button it is put on (its tip at the button's centre) in a pulsing ring. The
// buttons stand at the bottom of the screen, so the finger comes from above and to the right.
engine::Object* BuildFinger(engine::Object* parent) {
    engine::Object* root = engine::CreateObject("finger", parent);
    ui::Sprite* ring = AddSprite(Child(root, "Ring"), "fx_ring", 130.0f, 130.0f, kHintYellow);
    ring->SetDepth(kHintDepth);
    AddPulse(ring->GetObject(), 0.75f, 1.1f, 0.5f);
    engine::Object* hand = Child(root, "Hand");
    auto* tap = hand->AddComponent<ui::TweenPosition>();
    tap->from = {30.0f, 44.0f, 0.0f};
    tap->to = {10.0f, 14.0f, 0.0f};
    tap->duration = 0.5f;
    tap->style = ui::PlayStyle::PingPong;
    tap->method = ui::TweenMethod::EaseInOut;
    // The finger runs up and to the right from its tip, the palm at its far end.
    engine::Object* finger = Child(hand, "Finger");
    finger->SetLocalRotation(-35.0f);
    ui::Sprite* shaft = AddSprite(finger, "white", 30.0f, 76.0f);
    shaft->SetPivot({0.5f, 0.0f});
    shaft->SetDepth(kHintDepth + 1);
    AddSprite(Child(finger, "Tip"), "fx_glow", 44.0f, 44.0f)->SetDepth(kHintDepth + 2);
    ui::Sprite* palm = AddSprite(Child(finger, "Palm", {-6.0f, 86.0f, 0.0f}), "white", 54.0f, 46.0f);
    palm->SetDepth(kHintDepth + 1);
    AddSound(root, "Audio/sound_btn_nomal");
    return root;
}

// The aiming guide's target: a ring that pulses round a glowing centre.
engine::Object* BuildGuideTarget(engine::Object* parent) {
    engine::Object* root = engine::CreateObject("fx_target", parent);
    ui::Sprite* ring = AddSprite(Child(root, "Ring"), "fx_ring", 90.0f, 90.0f, kHintYellow);
    ring->SetDepth(kHintDepth);
    AddPulse(ring->GetObject(), 0.85f, 1.15f, 0.6f);
    AddSprite(Child(root, "Centre"), "fx_glow", 46.0f, 46.0f, kHintYellow)->SetDepth(kHintDepth);
    return root;
}

// The aiming guide's line from the launcher up to the target. Its height is set by the game in the
// aim's line units (0.3 of a board unit, as the aim's own lines), so the whole line is drawn at that
// scale.
engine::Object* BuildGuideLine(engine::Object* parent) {
    constexpr float kLineUnit = 0.3f;
    engine::Object* root = engine::CreateObject("fx_target_line", parent);
    root->SetLocalScale({kLineUnit, kLineUnit, 1.0f});
    ui::Sprite* beam = AddSprite(root, "qelvo_ingame_aim_dot", 60.0f, 0.0f, kHintYellow);
    beam->SetPivot({0.5f, 0.0f});
    beam->SetAlpha(0.7f);
    beam->SetDepth(kHintDepth - 1);
    return root;
}

}  // namespace

void RegisterEffectTemplates() {
    RegisterParticleEffect("Star_01_Anim_03",
                           {.duration = 0.8f, .startLifetime = 0.6f, .startColor = {1.0f, 0.9f, 0.3f, 1.0f},
                            .startSize = 0.05f, .maxParticles = 30, .burst = 18, .rate = 12.0f, .speed = 0.35f,
                            .endSize = 0.2f},
                           nullptr);
    // Thunder strikes the whole board: flashes all over it.
    RegisterParticleEffect("item_whole_atk",
                           {.duration = 1.0f, .startLifetime = 0.5f, .startColor = {0.7f, 0.85f, 1.0f, 1.0f},
                            .startSize = 0.14f, .maxParticles = 60, .sprite = "fx_glow", .burst = 10, .rate = 45.0f,
                            .boxWidth = 1.1f, .boxHeight = 1.2f, .endSize = 1.6f},
                           "Audio/sound_Item_xy");
    // Plays until the booster stops it.
    RegisterParticleEffect("item_missileplus",
                           {.duration = 1.0f, .startLifetime = 0.5f, .loop = true, .startColor = {1.0f, 0.8f, 0.3f, 1.0f},
                            .startSize = 0.035f, .maxParticles = 40, .rate = 36.0f, .speed = 0.3f, .direction = 60.0f,
                            .arc = 60.0f, .radius = 0.03f, .endSize = 0.3f},
                           "Audio/sound_brick_missileplus");
    RegisterParticleEffect("item_turncancel",
                           {.duration = 0.8f, .startLifetime = 0.5f, .startColor = {0.6f, 1.0f, 0.6f, 1.0f},
                            .startSize = 0.05f, .maxParticles = 40, .burst = 30, .speed = 0.5f, .endSize = 0.3f},
                           "Audio/sound_popup");

    Register("ingame_fx_start", BuildStageStart);
    Register("Block_3bomb", BuildGameOverBombs);
    Register("brick_missileplus", BuildBrickMissilePlus);
    Register("brick_pass", BuildBrickPass);

    Register("Block_X", [](engine::Object* parent) { return BuildLineBlast("Block_X", true, parent); });
    Register("Block_Y", [](engine::Object* parent) { return BuildLineBlast("Block_Y", false, parent); });
    Register("Bomb", BuildSurroundBlast);
    Register("rovivo_hit_02", BuildScoreEffect);

    Register("finger", BuildFinger);
    Register("fx_target", BuildGuideTarget);
    Register("fx_target_line", BuildGuideLine);
}
