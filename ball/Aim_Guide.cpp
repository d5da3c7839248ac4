// Aim: the aim guide. Aim_Default draws one frame of it from AimGuide's geometry: the ghost ball at
// the first contact, the first dotted line up to it and the second one along the reflection, up to
// the next contact or the launch line.

#include "ball/Aim.h"
#include "ball/guide/AimAngle.h"
#include "ball/AimContext.h"
#include "ball/guide/AimGuide.h"
#include "ball/Ball.h"
#include "ball/Volley.h"
#include "platform/engine/Object.h"
#include "platform/physics2d/CurrentWorld.h"
#include "platform/ui/Sprite.h"

AimGuide& Aim::Guide() {
    const physics2d::World& world = physics2d::Current();
    if (guide == nullptr || guideWorld != &world) {
        guide = std::make_unique<AimGuide>(world);
        guideWorld = &world;
    }
    return *guide;
}

// The game's factor, 2150 on a 16:9 screen where a line unit is 1/640 world unit, rises on taller
// screens for a UI whose units shrink there; the line's real scale decides instead, so that on any
// screen the lines end where their ends are.
float Aim::DotScaleFactor() const {
    constexpr float kFactorOnSixteenByNine = 2150.0f;
    constexpr float kUnitsPerWorldOnSixteenByNine = 640.0f;
    const engine::Object* line = muzzleDot.Get();
    if (line == nullptr) return muzzleDotScaleFactor;
    const float worldPerUnit = engine::Distance(line->TransformPoint({0.0f, 1.0f, 0.0f}), line->TransformPoint({}));
    if (!(worldPerUnit > 0.0f)) return muzzleDotScaleFactor;
    return kFactorOnSixteenByNine / (worldPerUnit * kUnitsPerWorldOnSixteenByNine);
}

AimGuide::Values Aim::GuideValues() const {
    AimGuide::Values values;
    values.ballRadius = volley->BALL_RADIUS;
    values.tolerances = {volley->BALL_RADIUS_Check_Part_N0_2, volley->BALL_RADIUS_Check_Part_N0_3,
                         volley->BALL_RADIUS_Check_Part_N0_3_1, volley->BALL_RADIUS_Check_Part_N0_4};
    values.ballCode = volley->m_defaultballsize;
    values.fY = context->fY();
    values.microWide = ismicrowide;
    values.dotScaleFactor = DotScaleFactor();
    values.firstMask = static_cast<physics2d::LayerMask>(muzzleCollisionLayerMask);
    values.secondMask = static_cast<physics2d::LayerMask>(muzzleCollisionLayerMask2);
    // Balls land where the ball container stands.
    if (const engine::Object* container = volley->ballContainer.Get()) values.floorY = container->WorldPosition().y;
    return values;
}

const CombineCast& Aim::CheckFireControl(engine::Vec3 muzzlePosition, engine::Vec3 direction, int layerMask) {
    AimGuide& cast = Guide();
    const CombineCast& record =
        cast.CheckFireControl(muzzlePosition, direction, static_cast<physics2d::LayerMask>(layerMask), GuideValues());
    use_firstcheck_hitnormal = cast.HasFirstCheckNormal();
    firstcheck_hitnormal = cast.FirstCheckNormal();
    return record;
}

void Aim::Aim_Default(engine::Vec3 direction) {
    engine::Object* origin = muzzle.Get();
    if (origin == nullptr) return;
    const engine::Vec3 muzzlePosition = origin->WorldPosition();
    const engine::Vec3 lineStart = muzzleDot ? muzzleDot->WorldPosition() : muzzlePosition;
    AimGuide& cast = Guide();
    const AimGuide::Drawing drawing = cast.Draw(muzzlePosition, lineStart, direction, GuideValues());
    use_firstcheck_hitnormal = cast.HasFirstCheckNormal();
    firstcheck_hitnormal = cast.FirstCheckNormal();
    // Every frame of the aim draws both lines afresh, or hides them: a line kept from an earlier frame
    // would turn with the weapon and stand somewhere else.
    if (drawing.present) {
        if (Ball* ghost = volley->refelctBall.Get()) ghost->GetObject()->SetWorldPosition(drawing.ghost);
    }
    if (ui::Sprite* line = muzzleDotSprite.Get()) line->SetSize(drawing.firstWidth, drawing.firstHeight);
    if (drawing.secondPresent) {
        if (engine::Object* second = muzzleDot2.Get()) {
            second->SetWorldPosition(drawing.secondOrigin);
            second->SetWorldRotation(AimAngle::OfVector({drawing.reflection.x, drawing.reflection.y}));
        }
    }
    if (ui::Sprite* line = muzzleDot2Sprite.Get()) line->SetSize(drawing.secondWidth, drawing.secondHeight);
}
