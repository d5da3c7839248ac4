// Game: the aim guide. Aim_Default draws one frame of it from AimGuide's geometry: the ghost ball at
// the first contact, the first dotted line up to it and the second one along the reflection, up to
// the next contact or the launch line.

#include <memory>

#include "ball/AimAngle.h"
#include "ball/AimGuide.h"
#include "ball/GuideValues.h"
#include "ball/Ball.h"
#include "platform/engine/Object.h"
#include "platform/physics2d/CurrentWorld.h"
#include "platform/ui/Sprite.h"
#include "play/Game.h"

namespace {

// One guide per controller and world: its hit lists stay grown from frame to frame.
struct GameGuide {
    GameGuide(const Game& game, const physics2d::World& world) : owner(&game), world(&world), guide(world) {}
    const Game* owner;
    const physics2d::World* world;
    AimGuide guide;
};

AimGuide& GuideOf(const Game& game) {
    static std::unique_ptr<GameGuide> current;
    const physics2d::World& world = physics2d::Current();
    if (current == nullptr || current->owner != &game || current->world != &world) {
        current = std::make_unique<GameGuide>(game, world);
    }
    return current->guide;
}

// World distance to line length. The game's factor, 2150 on a 16:9 screen where a line unit is 1/640
// world unit, rises on taller screens for a UI whose units shrink there; the line's real scale
// decides instead, so that on any screen the lines end where their ends are.
float DotScaleFactor(const Game& game) {
    constexpr float kFactorOnSixteenByNine = 2150.0f;
    constexpr float kUnitsPerWorldOnSixteenByNine = 640.0f;
    const engine::Object* line = game.aim.muzzleDot.Get();
    if (line == nullptr) return game.aim.muzzleDotScaleFactor;
    const float worldPerUnit = engine::Distance(line->TransformPoint({0.0f, 1.0f, 0.0f}), line->TransformPoint({}));
    if (!(worldPerUnit > 0.0f)) return game.aim.muzzleDotScaleFactor;
    return kFactorOnSixteenByNine / (worldPerUnit * kUnitsPerWorldOnSixteenByNine);
}

}  // namespace

AimGuide::Values GuideValuesOf(const Game& game) {
    AimGuide::Values values;
    values.ballRadius = game.volley.BALL_RADIUS;
    values.tolerances = {game.volley.BALL_RADIUS_Check_Part_N0_2, game.volley.BALL_RADIUS_Check_Part_N0_3,
                         game.volley.BALL_RADIUS_Check_Part_N0_3_1, game.volley.BALL_RADIUS_Check_Part_N0_4};
    values.ballCode = game.volley.m_defaultballsize;
    values.fY = game.fY;
    values.microWide = game.aim.ismicrowide;
    values.dotScaleFactor = DotScaleFactor(game);
    values.firstMask = static_cast<physics2d::LayerMask>(game.aim.muzzleCollisionLayerMask);
    values.secondMask = static_cast<physics2d::LayerMask>(game.aim.muzzleCollisionLayerMask2);
    // Balls land where the ball container stands.
    if (const engine::Object* container = game.volley.ballContainer.Get()) values.floorY = container->WorldPosition().y;
    return values;
}

const CombineCast& Game::CheckFireControl(engine::Vec3 muzzlePosition, engine::Vec3 direction, int layerMask) {
    AimGuide& guide = GuideOf(*this);
    const CombineCast& record =
        guide.CheckFireControl(muzzlePosition, direction, static_cast<physics2d::LayerMask>(layerMask), GuideValuesOf(*this));
    aim.use_firstcheck_hitnormal = guide.HasFirstCheckNormal();
    aim.firstcheck_hitnormal = guide.FirstCheckNormal();
    return record;
}

void Game::Aim_Default(engine::Vec3 direction) {
    engine::Object* origin = aim.muzzle.Get();
    if (origin == nullptr) return;
    const engine::Vec3 muzzlePosition = origin->WorldPosition();
    const engine::Vec3 lineStart = aim.muzzleDot ? aim.muzzleDot->WorldPosition() : muzzlePosition;
    AimGuide& guide = GuideOf(*this);
    const AimGuide::Drawing drawing = guide.Draw(muzzlePosition, lineStart, direction, GuideValuesOf(*this));
    aim.use_firstcheck_hitnormal = guide.HasFirstCheckNormal();
    aim.firstcheck_hitnormal = guide.FirstCheckNormal();
    // Every frame of the aim draws both lines afresh, or hides them: a line kept from an earlier frame
    // would turn with the weapon and stand somewhere else.
    if (drawing.present) {
        if (Ball* ghost = volley.refelctBall.Get()) ghost->GetObject()->SetWorldPosition(drawing.ghost);
    }
    if (ui::Sprite* line = aim.muzzleDotSprite.Get()) line->SetSize(drawing.firstWidth, drawing.firstHeight);
    if (drawing.secondPresent) {
        if (engine::Object* second = aim.muzzleDot2.Get()) {
            second->SetWorldPosition(drawing.secondOrigin);
            second->SetWorldRotation(AimAngle::OfVector({drawing.reflection.x, drawing.reflection.y}));
        }
    }
    if (ui::Sprite* line = aim.muzzleDot2Sprite.Get()) line->SetSize(drawing.secondWidth, drawing.secondHeight);
}
