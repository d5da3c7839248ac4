#pragma once
// Small builders shared by the template families: named children with sprites, labels, clips and
// particle systems, so that each template reads like the tree it makes.

#include <initializer_list>
#include <string>
#include <utility>

#include "platform/engine/Animation.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"

namespace template_parts {

// A child at the parent's origin.
engine::Object* Child(engine::Object* parent, std::string name, engine::Vec3 at = {});
ui::Sprite* AddSprite(engine::Object* object, std::string spriteName, float width, float height,
                      engine::Color color = engine::Color::White());
// A nine-sliced sprite (its corners of `border` units keep their size) at `depth`.
ui::Sprite* AddSliced(engine::Object* object, std::string spriteName, float width, float height, int depth,
                      float border = 24.0f, engine::Color color = engine::Color::White());
ui::Label* AddLabel(engine::Object* object, std::string text, int fontSize, engine::Color color = engine::Color::White());
// An animation player with clips of the given names and lengths (seconds).
engine::Animation* AddClips(engine::Object* object, std::initializer_list<std::pair<const char*, float>> clips);

// A particle system's look, written with designated initialisers; sizes, speeds and gravity are in
// world units (the screen is 2 high), directions in degrees from +x.
struct ParticleLook {
    float duration = 0.5f;
    float startDelay = 0.0f;
    float startLifetime = 0.5f;
    bool loop = false;
    engine::Color startColor = engine::Color::White();
    float startSize = 1.0f;
    int maxParticles = 50;
    const char* sprite = "fx_spark";
    int burst = 0;             // particles at the start of each cycle
    float rate = 0.0f;         // particles per second over the cycle
    float speed = 0.0f;
    float speedSpread = 0.5f;  // share a particle may be slower
    float sizeSpread = 0.4f;   // share a particle may be smaller
    float rotationSpread = 0.0f;
    float angularSpeed = 0.0f;
    float gravity = 0.0f;
    float direction = 0.0f;    // where the arc starts
    float arc = 360.0f;
    float radius = 0.0f;
    float boxWidth = 0.0f;
    float boxHeight = 0.0f;
    float endSize = 1.0f;
    float endAlpha = 0.0f;
};
particles::ParticleSystem* AddParticles(engine::Object* object, const ParticleLook& look);

}  // namespace template_parts
