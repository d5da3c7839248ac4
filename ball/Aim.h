#pragma once
// Aim: the player's aim. The launcher figure and its muzzle, the guide's dots and their cast
// masks, the drag input on the play field and the bar.

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Sprite.h"

class Character;

class Aim {
public:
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
};
