// Game: landing and gathering. The first ball of the turn to land becomes the next launch point
// (firstFallenBall); every later ball slides to it and, on arrival, is counted and marked for return
// to the pool. The Waiting state's routine waits until every other ball is gone, moves the first
// landed ball and the launcher figure to the next launch point, clears the turn's touched items and
// hands the turn back to Ready.

#include <algorithm>
#include <cmath>
#include <string>

#include "ball/Ball.h"
#include "ball/Character.h"
#include "board/Item.h"
#include "board/ItemType.h"
#include "board/Item_Get.h"
#include "core/time/TimeManager.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"
#include "platform/ui/Collider.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Tween.h"
#include "play/Game.h"
#include "play/SceneRefs.h"

namespace {

using scene_refs::RestartFade;

// A landed ball this close in x to the first one stacks on it at once.
constexpr float kStackDistance = 0.04f;
constexpr float kArrivedDistance = 0.001f;

void SetLocalZ(engine::Object& object, float z) {
    const engine::Vec3 local = object.LocalPosition();
    object.SetLocalPosition({local.x, local.y, z});
}

void ResizeLauncherBall(const engine::Ref<Ball>& ball, int sizeClass) {
    Ball* present = ball.Get();
    if (present == nullptr) return;
    if (ui::Sprite* sprite = present->m_sprite.Get()) {
        const float size = static_cast<float>(Ball::SpriteSizeOf(sizeClass));
        sprite->SetSize(size, size);
    }
    present->GetObject()->SetLocalScale(engine::Vec3::One());
}

}  // namespace

void ShowArrivedCount(Game& game) {
    const std::string text = "X" + std::to_string(game.arrivedballcount);
    if (ui::Label* label = game.ballCountText_R.Get()) label->SetText(text);
    if (ui::Label* label = game.ballCountText_L.Get()) label->SetText(text);
}

namespace {

// A landed ball's x on the board: its own under the ball container plus the container's.
float BoardX(const engine::Object& ball) {
    const engine::Object* parent = ball.Parent();
    return ball.LocalPosition().x + (parent != nullptr ? parent->LocalPosition().x : 0.0f);
}

}  // namespace

void Game::OnBallTouchGround(Ball* ball) {
    if (ball == nullptr) return;
    engine::Object& object = *ball->GetObject();
    const int carried = ball->ballattackpoint();
    if (Ball* first = volley.firstFallenBall.Get(); first == nullptr) {
        volley.firstFallenBall = ball;
        volley.removedBalls.emplace_back(ball);
        arrivedballcount += carried;
        ShowArrivedCount(*this);
        RestartFade(changeairplane_tweenalpha_R);
        RestartFade(changeairplane_tweenalpha_L);
        PlaceBadgesAt(BoardX(object));
        object.SetLocalRotation(0.0f);
        SetLocalZ(object, volley.downballcount);
        const engine::Object* line = board.m_Item_Ball_Get_Line.Get();
        for (const PooledRef<Item_Get>& entry : board.m_thisturn_useeffect4) {
            if (Item_Get* marker = entry.Get(); marker != nullptr && line != nullptr) {
                marker->FirstBallDown(object.WorldPosition().x, line->WorldPosition().y);
            }
        }
    } else {
        const engine::Vec3 landing = first->GetObject()->WorldPosition();
        ball->SetTargetPosition(landing, volley.downballcount - 1.0f);
        if (std::fabs(object.WorldPosition().x - landing.x) < kStackDistance) {
            object.SetWorldPosition(landing);
            SetLocalZ(object, volley.downballcount);
            ball->SetChangeMyZPos(volley.downballcount);
            object.SetLocalRotation(0.0f);
            volley.downballcount -= 1.0f;
        }
    }
    touchgroundcount += carried;
    if (touchgroundcount >= basicBallCount) {
        if (ui::Collider* reset = ballresetBtn.Get()) reset->SetEnabled(false);
        if (ui::Collider* turnBack = ballreturnBtn.Get()) turnBack->SetEnabled(false);
    }
}

void Game::OnBallArrivedAtTargetPosition(Ball* ball) {
    if (ball == nullptr) return;
    const int carried = ball->ballattackpoint();
    if (!volley.firstFallenBall && isresetclick) {
        // The first ball home in a collect before any landing is the next launch point: it is kept
        // like a first landed ball, not returned with the others.
        engine::Object& object = *ball->GetObject();
        volley.firstFallenBall = ball;
        object.SetWorldPosition(volley.before_firepos);
        object.SetLocalRotation(0.0f);
        volley.removedBalls.emplace_back(ball);
        // Its badge shows again beside it, as a first landing's does: the volley faded it out.
        RestartFade(changeairplane_tweenalpha_R);
        RestartFade(changeairplane_tweenalpha_L);
        PlaceBadgesAt(BoardX(object));
        const engine::Object* container = volley.ballContainer.Get();
        const engine::Object* line = board.m_Item_Ball_Get_Line.Get();
        for (const PooledRef<Item_Get>& entry : board.m_thisturn_useeffect4) {
            if (Item_Get* marker = entry.Get(); marker != nullptr && container != nullptr && line != nullptr) {
                marker->PlayReturn(container->WorldPosition().x, line->WorldPosition().y);
            }
        }
        if (!isballreturn) {
            arrivedballcount += carried;
            ShowArrivedCount(*this);
        }
        return;
    }
    if (Ball* first = volley.firstFallenBall.Get()) {
        first->ChangeSprite(ball->GetSpriteName());
        ChangeDummyImg(ball->GetMyScaleType(), carried);
        ChangeRefelctImg(ball->GetMyScaleType(), carried);
    }
    if (!isballreturn) {
        arrivedballcount += carried;
        ShowArrivedCount(*this);
    }
    ball->ChangeWaitDelete();
    volley.removedBalls.emplace_back(ball);
}

engine::Routine Game::ProcessWaiting() {
    const engine::RoutineHandle mover = StartRoutine(MoveToFirstFallenBall());
    while (true) {
        const engine::Object* container = volley.ballContainer.Get();
        const Ball* first = volley.firstFallenBall.Get();
        bool othersLeft = false;
        if (container != nullptr) {
            for (int index = 0; index < container->ChildCount() && !othersLeft; ++index) {
                othersLeft = first == nullptr || container->Child(index) != first->GetObject();
            }
        }
        if (!othersLeft) break;
        co_await engine::Wait::NextFrame();
    }
    if (mover.IsRunning()) co_await mover;
    // A turn cancel finishes the turn itself.
    if (isballreturn) co_return;

    if (ui::Collider* reset = ballresetBtn.Get()) reset->SetEnabled(false);
    if (ui::Collider* turnBack = ballreturnBtn.Get()) turnBack->SetEnabled(false);
    Ball* first = volley.firstFallenBall.Get();
    if (Ball* launcher = volley.dummyBall.Get(); launcher != nullptr && first != nullptr) {
        launcher->GetObject()->SetWorldPosition(first->GetObject()->WorldPosition());
        launcher->GetObject()->SetWorldRotation(first->GetObject()->WorldRotation());
        if (const int sizeClass = Ball::SizeClassOf(volley.m_defaultballsize); sizeClass != 0) {
            ResizeLauncherBall(volley.dummyBall, sizeClass);
            ResizeLauncherBall(volley.refelctBall, sizeClass);
        }
    }
    if (first != nullptr) {
        // Back in the pool, the ball leaves the volley's lists too.
        first->Destroy();
        std::erase(volley.firedBalls, volley.firstFallenBall);
        std::erase(volley.removedBalls, volley.firstFallenBall);
    }
    volley.firstFallenBall.Reset();
    if (engine::Object* container = volley.ballContainer.Get()) {
        if (Character* figure = aim.character.Get()) container->SetWorldPosition(figure->GetObject()->WorldPosition());
    }
    for (const engine::Ref<Item>& entry : volley.touchedItems) {
        Item* item = entry.Get();
        if (item == nullptr) continue;
        if (item->GetItemType() == ItemType::Ball) {
            item->Destroy();
        } else if (item->GetItemType() != ItemType::None) {
            item->DesTroyAniStart();
        }
    }
    volley.touchedItems.clear();
    currentturn_addscore = 0;
    addscore = 10;
    volley.acceltime = 0.0f;
    volley.isaccel = false;
    volley.isaccelboost = false;
    StartRoutine(AccelEnd());
    TimeManager::Instance()->AccelEnd();
    isballplus_changepanel = false;
    StartRoutine(ChangeBtnPlay2());
    ChangeState(State::Ready);
}

engine::Routine Game::MoveToFirstFallenBall() {
    while (!volley.firstFallenBall) {
        if (isballreturn) co_return;
        co_await engine::Wait::NextFrame();
    }
    if (isballreturn) co_return;
    Character* figure = aim.character.Get();
    const engine::Vec3 landing = volley.firstFallenBall->GetObject()->WorldPosition();
    engine::Vec3 newPosition = figure != nullptr ? figure->GetObject()->WorldPosition() : landing;
    newPosition.x = engine::Clamp(landing.x, -aim.checkvalue_1f, aim.checkvalue_1f);
    const engine::Vec3 move_firstFallenBall(newPosition.x, landing.y, landing.z);
    co_await engine::Wait::NextFrame();

    while (Ball* first = volley.firstFallenBall.Get()) {
        engine::Object& object = *first->GetObject();
        const float dt = engine::Time::DeltaTime();
        // A frame without time (paused) moves nothing.
        if (dt > 0.0f) {
            object.SetWorldPosition(engine::SmoothDamp(object.WorldPosition(), move_firstFallenBall, volley._Velocity, 10.0f * dt, dt));
        }
        if (engine::Distance(object.WorldPosition(), move_firstFallenBall) <= kArrivedDistance) break;
        co_await engine::Wait::NextFrame();
    }
    if (Ball* first = volley.firstFallenBall.Get()) first->GetObject()->SetWorldPosition(move_firstFallenBall);
    if (figure != nullptr) {
        figure->Move(newPosition);
        if (board.blockcount > 0) PlaceBadgesAt(figure->GetObject()->LocalPosition().x);
    }
}
