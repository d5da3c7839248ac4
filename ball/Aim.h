#pragma once
// Aim: the player's aim. The launcher figure and its muzzle, the guide's dots and their cast
// masks, the drag input on the play field and the bar. It reaches the game controller through its
// AimContext and uses the board and the volley of the same game directly.
//
// One class split by concern over two sources:
//   ball/Aim_Control.cpp  the press, the Control state's drag routine and the hand-over to the volley
//   ball/Aim_Guide.cpp    the guide's drawing and its first cast

#include <memory>
#include <optional>

#include "ball/guide/AimGuide.h"
#include "ball/flight/CombineCast.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Sprite.h"

namespace physics2d {
class World;
}
class AimContext;
class Board;
class Character;
class Volley;

class Aim {
public:
    Aim();
    ~Aim();
    Aim(const Aim&) = delete;
    Aim& operator=(const Aim&) = delete;

    // The game around the aim; the controller connects it once, before the scene starts.
    void Connect(AimContext& context, Board& board, Volley& volley);

    // ---- Drag input ----
    // The play field's touch collider: press (true) and release (false).
    void OnPress(bool pressed);
    // The Control state's routine: waits for a press, turns the arm and draws the guide while the
    // drag lasts, and on release asks for the volley (fire state Ready).
    engine::Routine ProcessControl();

    // ---- Guide ----
    void Aim_Default(engine::Vec3 direction);
    // The guide's first cast and contact record; also sets use_firstcheck_hitnormal and
    // firstcheck_hitnormal. Valid until the next guide cast.
    const CombineCast& CheckFireControl(engine::Vec3 muzzlePosition, engine::Vec3 direction, int layerMask);
    // The ball size, screen shape, layer masks and floor the guide reads while the player aims.
    AimGuide::Values GuideValues() const;

    // ---- Aim and guide, drag input, launcher and shooter objects ----
    engine::Ref<Character> character;
    engine::Ref<engine::Object> weapon, muzzle, muzzleDot, muzzleDot2, muzzle_refelct;
    engine::Ref<ui::Sprite> muzzleDotSprite, muzzleDot2Sprite;
    float muzzleDotScaleFactor = 0.0f;
    int muzzleCollisionLayerMask = 0;
    int muzzleCollisionLayerMask2 = 0;
    int muzzleCollisionLayerMask3 = 0;
    engine::Ref<engine::Object> airplaneObj;
    engine::Ref<ui::Sprite> boardbarangle;
    engine::Vec3 boardbarangle_fixed;
    bool isDragging = false;
    bool isDraggingBar = false;
    bool use_firstcheck_hitnormal = false;
    bool ismicrowide = false;
    bool infire_thruogh = false;
    engine::Vec2 boardLeftBottom, boardRightTop, dragpositionLeftBottom, dragpositionRightTop;
    float checkvalue_1f = 0.0f;
    float movemax_1 = 328.0f;
    float lastBrickTouchTime = 0.0f;

    engine::Vec3 firstcheck_hitnormal;
    float maxbarangleX = 0.3f;

private:
    // The pointer as a world point (z 0) through the UI camera; none without a pointer down.
    std::optional<engine::Vec2> PointerInWorld();
    // A booster, the start drop-in or the line-destroy animation is running.
    bool AimIsBlocked() const;
    float AimAngleOf(engine::Vec2 pointer);
    void CancelAim();
    void SetHandleX(float x);
    void ShowWeapon(bool shown);
    // World distance to line length, from the line's own scale.
    float DotScaleFactor() const;
    // The guide of the physics world in use; its hit lists stay grown from frame to frame.
    AimGuide& Guide();

    AimContext* context = nullptr;
    Board* board = nullptr;
    Volley* volley = nullptr;
    std::unique_ptr<AimGuide> guide;
    const physics2d::World* guideWorld = nullptr;
};
