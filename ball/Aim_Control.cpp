// Aim: aiming in the Control state. A press on the play field's band or on the aim bar starts a
// drag; every frame of the drag turns the pointer into a launch angle, turns the aiming arm and
// draws the guide; the release asks for the volley (fire state Ready). A lost pointer or a finger
// off the band cancels the aim and starts the Control state afresh.

#include <cmath>
#include <optional>

#include "ball/Aim.h"
#include "ball/guide/AimAngle.h"
#include "ball/AimContext.h"
#include "ball/Character.h"
#include "ball/Volley.h"
#include "board/Board.h"
#include "board/pieces/Brick.h"
#include "core/profile/Account.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/input/InputState.h"
#include "platform/ui/Sprite.h"

namespace {

// The fixed kinds that no ball can break: NMNormal_ND .. TurnChange_NM and TurnChange_NM_Close.
bool IsUnbreakableKind(int kind) { return (kind >= 16 && kind <= 21) || kind == 23; }

bool HasChildren(const engine::Ref<engine::Object>& container) {
    const engine::Object* present = container.Get();
    return present != nullptr && present->ChildCount() > 0;
}

bool HasBreakableFixedBrick(const engine::Ref<engine::Object>& wallContainer) {
    const engine::Object* container = wallContainer.Get();
    if (container == nullptr) return false;
    for (int index = 0; index < container->ChildCount(); ++index) {
        const Brick* brick = container->Child(index)->GetComponent<Brick>();
        if (brick != nullptr && !IsUnbreakableKind(static_cast<int>(brick->brickType))) return true;
    }
    return false;
}

// The first touch that is down; in PC play also the mouse while its left button is held.
std::optional<engine::Vec2> PointerOnScreen() {
    const input::InputState& input = engine::Engine::Current().Input();
    for (const input::Touch& touch : input.Touches()) {
        if (touch.phase != input::TouchPhase::Ended) return touch.position;
    }
    if (Account::Instance()->m_IsPCPlay && input.MouseButton(0)) return input.PointerPosition();
    return std::nullopt;
}

}  // namespace

Aim::Aim() = default;
Aim::~Aim() = default;

void Aim::Connect(AimContext& aimContext, Board& gameBoard, Volley& gameVolley) {
    context = &aimContext;
    board = &gameBoard;
    volley = &gameVolley;
}

void Aim::SetHandleX(float x) {
    ui::Sprite* handle = boardbarangle.Get();
    if (handle == nullptr) return;
    engine::Vec3 position = handle->GetObject()->WorldPosition();
    position.x = x;
    handle->GetObject()->SetWorldPosition(position);
}

void Aim::ShowWeapon(bool shown) {
    if (engine::Object* arm = weapon.Get()) arm->SetActive(shown);
}

std::optional<engine::Vec2> Aim::PointerInWorld() {
    const std::optional<engine::Vec2> screen = PointerOnScreen();
    if (!screen) return std::nullopt;
    const engine::Camera* camera = context->UICamera();
    if (camera == nullptr) return std::nullopt;
    return camera->ScreenToWorld(*screen);
}

bool Aim::AimIsBlocked() const { return context->BoosterRuns() || board->m_startblockanditem_start; }

float Aim::AimAngleOf(engine::Vec2 pointer) {
    if (isDraggingBar) {
        maxbarangleX = std::fabs(dragpositionRightTop.x);
        return AimAngle::Clamp(AimAngle::OfBar(pointer.x, maxbarangleX));
    }
    const engine::Object* arm = weapon.Get();
    const engine::Vec3 origin = arm != nullptr ? arm->WorldPosition() : engine::Vec3{};
    return AimAngle::Clamp(AimAngle::OfVector({pointer.x - origin.x, pointer.y - origin.y}));
}

void Aim::CancelAim() {
    ShowWeapon(false);
    // Starts a fresh Control routine; the calling one runs on to its end.
    context->RestartAim();
    context->EnableBoosterButtons(true);
}

void Aim::OnPress(bool pressed) {
    if (!context->AimIsOpen()) return;
    if (!pressed) {
        isDragging = false;
        return;
    }
    if (Account::Instance()->m_ad_ShowInterstitial_ison) return;
    const std::optional<engine::Vec2> pointer = PointerInWorld();
    if (!pointer) return;
    const engine::Vec2 point = *pointer;
    if (boardLeftBottom.y <= point.y && point.y <= boardRightTop.y && !AimIsBlocked()) {
        isDragging = true;
        return;
    }
    if (dragpositionLeftBottom.x <= point.x && point.x <= dragpositionRightTop.x && context->ItemBarShown() &&
        !AimIsBlocked() && dragpositionLeftBottom.y <= point.y && point.y <= dragpositionRightTop.y) {
        isDragging = true;
        isDraggingBar = true;
    }
}

engine::Routine Aim::ProcessControl() {
    isDragging = false;
    isDraggingBar = false;
    bool liveblock = HasChildren(board->brickContainer) || HasBreakableFixedBrick(board->wallContainer);

    while (!isDragging) {
        if (!HasChildren(board->brickContainer) && !context->isthunder()) {
            if (!liveblock) {
                context->HandTurnToReady();
                co_return;
            }
            liveblock = HasBreakableFixedBrick(board->wallContainer);
        }
        co_await engine::Wait::NextFrame();
    }

    ShowWeapon(true);
    if (Character* figure = character.Get()) figure->ChangeState(Character::State::Ready);
    context->EnableBoosterButtons(false);
    context->HideTutorialFinger();

    while (isDragging) {
        if (!HasChildren(board->brickContainer) && !liveblock) {
            context->HandTurnToReady();
            co_return;
        }
        const std::optional<engine::Vec2> pointer = PointerInWorld();
        if (!pointer) {
            CancelAim();
            co_return;
        }
        const float angle = AimAngleOf(*pointer);
        if (engine::Object* arm = weapon.Get()) arm->SetWorldRotation(angle);
        if (isDraggingBar) {
            if (pointer->y > dragpositionRightTop.y) {
                isDraggingBar = false;
                SetHandleX(0.0f);
                CancelAim();
                co_return;
            }
            SetHandleX(engine::Clamp(pointer->x, -maxbarangleX, maxbarangleX));
            Aim_Default(AimAngle::Direction(angle));
        } else {
            if (pointer->y < boardLeftBottom.y || pointer->y > boardRightTop.y) {
                CancelAim();
                co_return;
            }
            Aim_Default(AimAngle::Direction(angle));
        }
        co_await engine::Wait::NextFrame();
    }

    // Released: the weapon keeps the last frame's angle and the volley leaves along it.
    SetHandleX(0.0f);
    ShowWeapon(false);
    volley->_GameFireState = GameFireType::Ready;
}
