// Volley: landing and gathering. The first ball of the turn to land becomes the next launch point
// (firstFallenBall); every later ball slides to it and, on arrival, is counted and marked for return
// to the pool. The Waiting state's routine waits until every other ball is gone, moves the first
// landed ball and the launcher figure to the next launch point, clears the turn's touched items and
// hands the turn back to Ready.

#include <algorithm>
#include <cmath>

#include "ball/Aim.h"
#include "ball/Ball.h"
#include "ball/Character.h"
#include "ball/Volley.h"
#include "ball/VolleyContext.h"
#include "board/Board.h"
#include "board/pieces/Item.h"
#include "board/pieces/ItemType.h"
#include "board/effects/Item_Get.h"
#include "core/time/TimeManager.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "platform/ui/Sprite.h"

namespace {

// A landed ball this close in x to the first one stacks on it at once.
constexpr float kStackDistance = 0.04f;
constexpr float kArrivedDistance = 0.001f;

void SetLocalZ(engine::Object& object, float z) {
    const engine::Vec3 local = object.LocalPosition();
    object.SetLocalPosition({local.x, local.y, z});
}

// Shown again after the volley hid it; sized only for a ball code that has a size (class 1..5).
void ShowLauncherBall(const engine::Ref<Ball>& ball, int sizeClass) {
    Ball* present = ball.Get();
    if (present == nullptr) return;
    if (ui::Sprite* sprite = present->m_sprite.Get(); sprite != nullptr && sizeClass != 0) {
        const float size = static_cast<float>(Ball::SpriteSizeOf(sizeClass));
        sprite->SetSize(size, size);
    }
    present->GetObject()->SetLocalScale(engine::Vec3::One());
}

// A landed ball's x on the board: its own under the ball container plus the container's.
float BoardX(const engine::Object& ball) {
    const engine::Object* parent = ball.Parent();
    return ball.LocalPosition().x + (parent != nullptr ? parent->LocalPosition().x : 0.0f);
}

}  // namespace

void Volley::OnBallTouchGround(Ball* ball) {
    if (ball == nullptr) return;
    engine::Object& object = *ball->GetObject();
    const int carried = ball->ballattackpoint();
    if (Ball* first = firstFallenBall.Get(); first == nullptr) {
        firstFallenBall = ball;
        removedBalls.emplace_back(ball);
        context->arrivedballcount() += carried;
        context->ShowArrivedCount();
        context->ShowBallCountBadgesAt(BoardX(object));
        object.SetLocalRotation(0.0f);
        SetLocalZ(object, downballcount);
        const engine::Object* line = board->m_Item_Ball_Get_Line.Get();
        for (const PooledRef<Item_Get>& entry : board->m_thisturn_useeffect4) {
            if (Item_Get* marker = entry.Get(); marker != nullptr && line != nullptr) {
                marker->FirstBallDown(object.WorldPosition().x, line->WorldPosition().y);
            }
        }
    } else {
        const engine::Vec3 landing = first->GetObject()->WorldPosition();
        ball->SetTargetPosition(landing, downballcount - 1.0f);
        if (std::fabs(object.WorldPosition().x - landing.x) < kStackDistance) {
            object.SetWorldPosition(landing);
            SetLocalZ(object, downballcount);
            ball->SetChangeMyZPos(downballcount);
            object.SetLocalRotation(0.0f);
            downballcount -= 1.0f;
        }
    }
    int& touchgroundcount = context->touchgroundcount();
    touchgroundcount += carried;
    if (touchgroundcount >= context->basicBallCount()) context->EnableInFlightButtons(false);
}

void Volley::OnBallArrivedAtTargetPosition(Ball* ball) {
    if (ball == nullptr) return;
    const int carried = ball->ballattackpoint();
    if (!firstFallenBall && context->isresetclick()) {
        // The first ball home in a collect before any landing is the next launch point: it is kept
        // like a first landed ball, not returned with the others.
        engine::Object& object = *ball->GetObject();
        firstFallenBall = ball;
        object.SetWorldPosition(before_firepos);
        object.SetLocalRotation(0.0f);
        removedBalls.emplace_back(ball);
        // Its badge shows again beside it, as a first landing's does: the volley faded it out.
        context->ShowBallCountBadgesAt(BoardX(object));
        const engine::Object* container = ballContainer.Get();
        const engine::Object* line = board->m_Item_Ball_Get_Line.Get();
        for (const PooledRef<Item_Get>& entry : board->m_thisturn_useeffect4) {
            if (Item_Get* marker = entry.Get(); marker != nullptr && container != nullptr && line != nullptr) {
                marker->PlayReturn(container->WorldPosition().x, line->WorldPosition().y);
            }
        }
        if (!context->isballreturn()) {
            context->arrivedballcount() += carried;
            context->ShowArrivedCount();
        }
        return;
    }
    if (Ball* first = firstFallenBall.Get()) {
        first->ChangeSprite(ball->GetSpriteName());
        ChangeDummyImg(ball->GetMyScaleType(), carried);
        ChangeRefelctImg(ball->GetMyScaleType(), carried);
    }
    if (!context->isballreturn()) {
        context->arrivedballcount() += carried;
        context->ShowArrivedCount();
    }
    ball->ChangeWaitDelete();
    removedBalls.emplace_back(ball);
}

engine::Routine Volley::ProcessWaiting() {
    const engine::RoutineHandle mover = context->StartRoutine(MoveToFirstFallenBall());
    while (true) {
        const engine::Object* container = ballContainer.Get();
        const Ball* first = firstFallenBall.Get();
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
    if (context->isballreturn()) co_return;

    context->EnableInFlightButtons(false);
    Ball* first = firstFallenBall.Get();
    if (Ball* launcher = dummyBall.Get(); launcher != nullptr && first != nullptr) {
        launcher->GetObject()->SetWorldPosition(first->GetObject()->WorldPosition());
        launcher->GetObject()->SetWorldRotation(first->GetObject()->WorldRotation());
        const int sizeClass = Ball::SizeClassOf(m_defaultballsize);
        ShowLauncherBall(dummyBall, sizeClass);
        ShowLauncherBall(refelctBall, sizeClass);
    }
    if (first != nullptr) {
        // Back in the pool, the ball leaves the volley's lists too.
        first->Destroy();
        std::erase(firedBalls, firstFallenBall);
        std::erase(removedBalls, firstFallenBall);
    }
    firstFallenBall.Reset();
    if (engine::Object* container = ballContainer.Get()) {
        if (Character* figure = aim->character.Get()) container->SetWorldPosition(figure->GetObject()->WorldPosition());
    }
    for (const engine::Ref<Item>& entry : touchedItems) {
        Item* item = entry.Get();
        if (item == nullptr) continue;
        if (item->GetItemType() == ItemType::Ball) {
            item->Destroy();
        } else if (item->GetItemType() != ItemType::None) {
            item->DesTroyAniStart();
        }
    }
    touchedItems.clear();
    context->ResetTurnScore();
    acceltime = 0.0f;
    isaccel = false;
    isaccelboost = false;
    context->StartRoutine(AccelEnd());
    TimeManager::Instance()->AccelEnd();
    context->ReturnToItemBar();
    context->HandTurnToReady();
}

engine::Routine Volley::MoveToFirstFallenBall() {
    while (!firstFallenBall) {
        if (context->isballreturn()) co_return;
        co_await engine::Wait::NextFrame();
    }
    if (context->isballreturn()) co_return;
    Character* figure = aim->character.Get();
    const engine::Vec3 landing = firstFallenBall->GetObject()->WorldPosition();
    engine::Vec3 newPosition = figure != nullptr ? figure->GetObject()->WorldPosition() : landing;
    newPosition.x = engine::Clamp(landing.x, -aim->checkvalue_1f, aim->checkvalue_1f);
    const engine::Vec3 move_firstFallenBall(newPosition.x, landing.y, landing.z);
    co_await engine::Wait::NextFrame();

    while (Ball* first = firstFallenBall.Get()) {
        engine::Object& object = *first->GetObject();
        const float dt = engine::Time::DeltaTime();
        // A frame without time (paused) moves nothing.
        if (dt > 0.0f) {
            object.SetWorldPosition(engine::SmoothDamp(object.WorldPosition(), move_firstFallenBall, _Velocity, 10.0f * dt, dt));
        }
        if (engine::Distance(object.WorldPosition(), move_firstFallenBall) <= kArrivedDistance) break;
        co_await engine::Wait::NextFrame();
    }
    if (Ball* first = firstFallenBall.Get()) first->GetObject()->SetWorldPosition(move_firstFallenBall);
    if (figure != nullptr) {
        figure->Move(newPosition);
        if (board->blockcount > 0) context->PlaceBallCountBadgesAt(figure->GetObject()->LocalPosition().x);
    }
}
