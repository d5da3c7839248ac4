/*
 * Builds template trees in code: Child makes an object under its parent, and the Add helpers
 * attach a sprite, label, clip player or particle system to an object as a component. Each returns
 * the pointer to what it just made, so that the caller can go on setting it up. The Add helpers
 * use their object without a check, so it must not be null.
 */
#include "board/templates/TemplateParts.h"

namespace template_parts {

engine::Object* Child(engine::Object* parent, std::string name, engine::Vec3 at) {
    engine::Object* child = engine::CreateObject(std::move(name), parent);
    // The offset is local, so the child moves and scales along with its parent.
    child->SetLocalPosition(at);
    return child;
}

ui::Sprite* AddSprite(engine::Object* object, std::string spriteName, float width, float height, engine::Color color) {
    auto* sprite = object->AddComponent<ui::Sprite>();
    sprite->SetSpriteName(std::move(spriteName));
    sprite->SetSize(width, height);
    sprite->SetColor(color);
    return sprite;
}

ui::Sprite* AddSliced(engine::Object* object, std::string spriteName, float width, float height, int depth, float border,
                      engine::Color color) {
    ui::Sprite* sprite = AddSprite(object, std::move(spriteName), width, height, color);
    sprite->SetType(ui::SpriteType::Sliced);
    // All sides get the same border: with 24, a sprite 100 wide keeps 24 at each end and stretches
    // the 52 between.
    sprite->SetBorder({border, border, border, border});
    sprite->SetDepth(depth);
    return sprite;
}

ui::Label* AddLabel(engine::Object* object, std::string text, int fontSize, engine::Color color) {
    auto* label = object->AddComponent<ui::Label>();
    label->SetText(std::move(text));
    label->SetFontSize(fontSize);
    label->SetColor(color);
    return label;
}

engine::Animation* AddClips(engine::Object* object, std::initializer_list<std::pair<const char*, float>> clips) {
    auto* animation = object->AddComponent<engine::Animation>();
    // Only names and lengths are passed on here; an empty list gives a player without clips.
    for (const auto& [name, length] : clips) animation->AddClip(name, length);
    return animation;
}

particles::ParticleSystem* AddParticles(engine::Object* object, const ParticleLook& look) {
    auto* system = object->AddComponent<particles::ParticleSystem>();
    system->main.duration = look.duration;
    system->main.startDelay = look.startDelay;
    system->main.startLifetime = look.startLifetime;
    system->main.loop = look.loop;
    system->main.startColor = look.startColor;
    system->main.startSize = look.startSize;
    system->main.maxParticles = look.maxParticles;
    system->main.startSpeed = look.speed;
    system->main.startSpeedSpread = look.speedSpread;
    system->main.startSizeSpread = look.sizeSpread;
    system->main.startRotationSpread = look.rotationSpread;
    system->main.angularSpeed = look.angularSpeed;
    system->main.gravity = look.gravity;
    system->emission.rateOverTime = look.rate;
    // The burst fires at second 0 of a cycle. A count of 0 adds no entry, which leaves emission to
    // the rate alone.
    if (look.burst > 0) system->emission.bursts.push_back({0.0f, look.burst});
    // The arc starts at the direction and is not centred on it: a direction of 60 with an arc of
    // 60 spans 60 to 120 degrees, centred on 90.
    system->shape.rotation = {0.0f, 0.0f, look.direction};
    system->shape.arc = look.arc;
    system->shape.radius = look.radius;
    system->shape.boxWidth = look.boxWidth;
    system->shape.boxHeight = look.boxHeight;
    system->overLifetime.endSize = look.endSize;
    system->overLifetime.endAlpha = look.endAlpha;
    // A look may carry a null sprite; it becomes an empty name so that no null pointer reaches the
    // renderer.
    system->renderer.spriteName = look.sprite != nullptr ? look.sprite : "";
    return system;
}

}  // namespace template_parts
