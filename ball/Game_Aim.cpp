// Game: aiming in the Control state. A press on the play field's band or on the aim bar starts a
// drag; every frame of the drag turns the pointer into a launch angle, turns the aiming arm and
// draws the guide; the release asks for the volley (fire state Ready). A lost pointer or a finger
// off the band cancels the aim and starts the Control state afresh.

#include <cmath>
#include <optional>

#include "ball/AimAngle.h"
#include "ball/Character.h"
#include "board/Brick.h"
#include "core/profile/Account.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/input/InputState.h"
#include "platform/ui/Collider.h"
#include "platform/ui/Sprite.h"
#include "play/Game.h"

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

void SetBoosterColliders(Game& game, bool enabled) {
    for (ui::Collider* collider : {game.ballthunderbtn.Get(), game.ballplusbtn.Get(), game.ballplusbtn_ad.Get(),
                                   game.linedestroy_btn.Get()}) {
        if (collider != nullptr) collider->SetEnabled(enabled);
    }
}

void SetHandleX(Game& game, float x) {
    ui::Sprite* handle = game.aim.boardbarangle.Get();
    if (handle == nullptr) return;
    engine::Vec3 position = handle->GetObject()->WorldPosition();
    position.x = x;
    handle->GetObject()->SetWorldPosition(position);
}

void ShowWeapon(Game& game, bool shown) {
    if (engine::Object* weapon = game.aim.weapon.Get()) weapon->SetActive(shown);
}

// The pointer as a world point (z 0) through the UI camera.
std::optional<engine::Vec2> PointerInWorld(Game& game) {
    const std::optional<engine::Vec2> screen = PointerOnScreen();
    if (!screen) return std::nullopt;
    if (!game.uiCamera) {
        // The scene's UI camera, found once when the scene did not hand it over.
        if (engine::Object* camera = engine::FindObject("UICamera")) game.uiCamera = camera->GetComponent<engine::Camera>();
    }
    const engine::Camera* camera = game.uiCamera.Get();
    if (camera == nullptr) return std::nullopt;
    return camera->ScreenToWorld(*screen);
}

// A booster, the start drop-in or the line-destroy animation is running.
bool AimIsBlocked(const Game& game) {
    return game.isitem || game.board.m_startblockanditem_start || game.islinedestroy_aniplay;
}

float AimAngleOf(Game& game, engine::Vec2 pointer) {
    if (game.aim.isDraggingBar) {
        game.aim.maxbarangleX = std::fabs(game.aim.dragpositionRightTop.x);
        return AimAngle::Clamp(AimAngle::OfBar(pointer.x, game.aim.maxbarangleX));
    }
    const engine::Object* arm = game.aim.weapon.Get();
    const engine::Vec3 origin = arm != nullptr ? arm->WorldPosition() : engine::Vec3{};
    return AimAngle::Clamp(AimAngle::OfVector({pointer.x - origin.x, pointer.y - origin.y}));
}

void CancelAim(Game& game) {
    ShowWeapon(game, false);
    // Starts a fresh Control routine; the calling one runs on to its end.
    game.ChangeState(Game::State::Control);
    SetBoosterColliders(game, true);
}

}  // namespace

void Game::OnPress(bool pressed) {
    if (state != State::Control) return;
    if (!pressed) {
        aim.isDragging = false;
        return;
    }
    if (Account::Instance()->m_ad_ShowInterstitial_ison) return;
    const std::optional<engine::Vec2> pointer = PointerInWorld(*this);
    if (!pointer) return;
    const engine::Vec2 point = *pointer;
    if (aim.boardLeftBottom.y <= point.y && point.y <= aim.boardRightTop.y && !AimIsBlocked(*this)) {
        aim.isDragging = true;
        return;
    }
    const engine::Object* itemBar = btngroup1.Get();
    if (aim.dragpositionLeftBottom.x <= point.x && point.x <= aim.dragpositionRightTop.x && itemBar != nullptr &&
        itemBar->ActiveSelf() && !AimIsBlocked(*this) && aim.dragpositionLeftBottom.y <= point.y &&
        point.y <= aim.dragpositionRightTop.y) {
        aim.isDragging = true;
        aim.isDraggingBar = true;
    }
}

engine::Routine Game::ProcessControl() {
    aim.isDragging = false;
    aim.isDraggingBar = false;
    bool liveblock = HasChildren(board.brickContainer) || HasBreakableFixedBrick(board.wallContainer);

    while (!aim.isDragging) {
        if (!HasChildren(board.brickContainer) && !isthunder) {
            if (!liveblock) {
                ChangeState(State::Ready);
                co_return;
            }
            liveblock = HasBreakableFixedBrick(board.wallContainer);
        }
        co_await engine::Wait::NextFrame();
    }

    ShowWeapon(*this, true);
    if (Character* figure = aim.character.Get()) figure->ChangeState(Character::State::Ready);
    SetBoosterColliders(*this, false);
    if (engine::Object* finger = tutorial_finger.Get(); finger != nullptr && finger->ActiveSelf()) finger->SetActive(false);

    while (aim.isDragging) {
        if (!HasChildren(board.brickContainer) && !liveblock) {
            ChangeState(State::Ready);
            co_return;
        }
        const std::optional<engine::Vec2> pointer = PointerInWorld(*this);
        if (!pointer) {
            CancelAim(*this);
            co_return;
        }
        const float angle = AimAngleOf(*this, *pointer);
        if (engine::Object* arm = aim.weapon.Get()) arm->SetWorldRotation(angle);
        if (aim.isDraggingBar) {
            if (pointer->y > aim.dragpositionRightTop.y) {
                aim.isDraggingBar = false;
                SetHandleX(*this, 0.0f);
                CancelAim(*this);
                co_return;
            }
            SetHandleX(*this, engine::Clamp(pointer->x, -aim.maxbarangleX, aim.maxbarangleX));
            Aim_Default(AimAngle::Direction(angle));
        } else {
            if (pointer->y < aim.boardLeftBottom.y || pointer->y > aim.boardRightTop.y) {
                CancelAim(*this);
                co_return;
            }
            Aim_Default(AimAngle::Direction(angle));
        }
        co_await engine::Wait::NextFrame();
    }

    // Released: the weapon keeps the last frame's angle and the volley leaves along it.
    SetHandleX(*this, 0.0f);
    ShowWeapon(*this, false);
    volley._GameFireState = GameFireType::Ready;
}
