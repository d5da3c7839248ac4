// Volley: the in-flight aids. The speed-up button raises the time scale for the rest of the turn
// (the automatic speed-up, armed at the end of firing, also steps every ball twice a frame; the
// frame step runs its timer). The ball collect stops every flying ball and flies them home, two
// from each side per frame, to the first landed ball or to the launch position.

#include <vector>

#include "ball/Aim.h"
#include "ball/Ball.h"
#include "ball/Volley.h"
#include "ball/VolleyContext.h"
#include "board/Board.h"
#include "board/effects/Item_Get.h"
#include "core/sound/SoundManager.h"
#include "core/time/TimeManager.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Object.h"
#include "platform/engine/RandomSource.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Tween.h"

namespace {

// Compared with a squared length, so two balls count as being in the same spot when they are
// within 0.00001 of each other.
constexpr float kSameSpot = 1e-10f;

// A lost reference counts as not shown, the same as an object that is switched off.
bool IsShown(const engine::Ref<engine::Object>& object) {
    const engine::Object* present = object.Get();
    return present != nullptr && present->ActiveSelf();
}

}  // namespace

// Takes a random ball out of the list and starts it on its way home. Each call on a non-empty list
// shortens it by one, even when the ball has gone in the meantime; the loop in BallReseting ends
// only because of this.
void Volley::SendOneHome(std::vector<engine::Ref<Ball>>& list, bool leftward) {
    if (list.empty()) return;
    const std::size_t index = static_cast<std::size_t>(engine::Random::R(0, static_cast<int>(list.size())));
    Ball* ball = list[index].Get();
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    if (ball == nullptr) return;
    Ball* first = firstFallenBall.Get();
    if (first == nullptr) {
        // With no landed ball the target is the launch position, and downballcount is left as it
        // is: balls sent this way right after StartVolley set it to 101 all get 100. With a landed
        // ball they get 100, 99, 98 and so on.
        ball->SetTargetPosition_new(before_firepos, downballcount - 1.0f, leftward);
        return;
    }
    const engine::Vec3 home = first->GetObject()->WorldPosition();
    // A ball already lying on the landed one has nowhere to fly, so it is counted as arrived here
    // with all the balls it carries. The group_num test keeps the landed ball itself out;
    // SetBallGroup numbers a volley's balls 0, 1, 2 and so on.
    if ((ball->GetObject()->WorldPosition() - home).SqrLength() < kSameSpot && ball->group_num != first->group_num) {
        context->arrivedballcount() += ball->ballattackpoint();
        context->ShowArrivedCount();
        ball->ChangeWaitDelete();
        removedBalls.emplace_back(ball);
        return;
    }
    if (ball->State() == BallState::WaitDelete) return;
    ball->SetTargetPosition_new(home, downballcount - 1.0f, leftward);
    downballcount -= 1.0f;
}

// Does nothing while the icon is shown, so a second press, or a press after the automatic
// speed-up, does not start the acceleration again.
void Volley::BallAccelBoost() {
    if (IsShown(acceliconobj)) return;
    acceltime = 0.0f;
    // Disarms a running automatic timer; isaccelboost then makes ProcessFire_3 skip arming it at
    // the end of firing.
    isaccel = false;
    isaccelboost = true;
    if (engine::Object* icon = acceliconobj.Get()) icon->SetActive(true);
    if (ui::Sprite* sprite = acceliconobj_sprite.Get()) sprite->SetAlpha(0.0f);
    if (engine::Animation* clip = acceliconobj_alpha.Get()) clip->Play("accelicon", 0.0f, 1.0f);
    TimeManager::Instance()->AccelStart();
}

// Fades the arrow only when its alpha is exactly 1, the value StepAutomaticSpeedUp gives it. In
// other cases the icon stays as it is and the routine ends a frame later.
engine::Routine Volley::AccelEnd() {
    ui::Sprite* arrow = acceliconobj_up_sprite.Get();
    if (arrow != nullptr && arrow->Alpha() == 1.0f) {
        if (ui::TweenAlpha* fade = acceliconobj_up_alpha.Get()) {
            fade->SetEnabled(true);
            fade->PlayForward();
            fade->ResetToBeginning();
        }
        // The icon stays active for 0.3 seconds so that the fade can play; hiding it makes IsShown
        // false and allows a new speed-up.
        co_await engine::Wait::Seconds(0.3f);
        if (engine::Object* icon = acceliconobj.Get()) icon->SetActive(false);
        co_return;
    }
    co_await engine::Wait::NextFrame();
}

// One shot per arming: once acceltime exceeds acceltime_max the timer is disarmed, even if a pause
// or a visible icon kept the speed-up from starting.
void Volley::StepAutomaticSpeedUp(float dt) {
    if (!isaccel) return;
    acceltime += dt;
    if (acceltime <= acceltime_max) return;
    if (!TimeManager::Instance()->IsPaused() && !IsShown(acceliconobj)) {
        if (ui::Sprite* arrow = acceliconobj_up_sprite.Get()) arrow->SetAlpha(1.0f);
        if (engine::Object* icon = acceliconobj.Get()) icon->SetActive(true);
        if (ui::Sprite* icon = acceliconobj_sprite.Get()) icon->SetAlpha(0.0f);
        if (engine::Animation* clip = acceliconobj_alpha.Get()) clip->Play("accelicon", 0.0f, 1.0f);
        TimeManager::Instance()->AccelStart();
        isballaccelon = true;
    }
    acceltime = 0.0f;
    isaccel = false;
}

// Ignored when firing is over and no balls gather. The flag lets the routine start once, so
// further presses only play the sound; StepVolleySequencer reads the same flag to stop releasing
// balls.
void Volley::BallReset() {
    if (_GameFireState == GameFireType::None && !context->BallsGather()) return;
    bool& isresetclick = context->isresetclick();
    if (!isresetclick) {
        isresetclick = true;
        context->StartRoutine(BallReseting());
    }
    SoundManager::Instance()->PlayEffect(SoundManager::EffectType::sound_ball_collect);
}

engine::Routine Volley::BallReseting() {
    // This frame gives the sequencer time to see isresetclick before the container is searched for
    // flying balls.
    co_await engine::Wait::NextFrame();
    context->EnableInFlightButtons(false);
    context->BlockInput(true);

    std::vector<engine::Ref<Ball>> templeftlist;
    std::vector<engine::Ref<Ball>> temprightlist;
    if (engine::Object* container = ballContainer.Get()) {
        for (int index = 0; index < container->ChildCount(); ++index) {
            engine::Object* child = container->Child(index);
            Ball* ball = child->GetComponent<Ball>();
            // Waiting balls have already landed and WaitDelete balls are on their way out, so
            // neither is stopped or sent.
            if (ball == nullptr || ball->State() == BallState::Waiting || ball->State() == BallState::WaitDelete) continue;
            ball->ChangeMovingForceStop();
            (child->LocalPosition().x <= 0.0f ? templeftlist : temprightlist).emplace_back(ball);
        }
    }
    co_await engine::Wait::EndOfFrame();
    co_await engine::Wait::NextFrame();

    while (true) {
        // With 60 balls on the left and 20 on the right, the right list is empty after 10 frames
        // and the left one after 30.
        SendOneHome(templeftlist, true);
        SendOneHome(temprightlist, false);
        SendOneHome(templeftlist, true);
        SendOneHome(temprightlist, false);
        // Tested after the sends, so two empty lists end the loop in its first pass.
        if (templeftlist.empty() && temprightlist.empty()) {
            if (Ball* first = firstFallenBall.Get()) {
                const engine::Object* line = board->m_Item_Ball_Get_Line.Get();
                for (const PooledRef<Item_Get>& entry : board->m_thisturn_useeffect4) {
                    if (Item_Get* marker = entry.Get(); marker != nullptr && line != nullptr) {
                        marker->PlayReturn(first->GetObject()->WorldPosition().x, line->WorldPosition().y);
                    }
                }
            }
            if (Ball* waiting = waitingBall.Get()) waiting->GetObject()->SetLocalScale(engine::Vec3::Zero());
            co_await engine::Wait::Seconds(0.5f);
            break;
        }
        co_await engine::Wait::NextFrame();
    }

    TimeManager::Instance()->AccelEnd();
    // Input has been blocked since the first frame of the routine, and this is where the routine
    // releases it: leaving early would keep it blocked.
    context->BlockInput(false);
    context->ReturnToItemBar();
    aim->infire_thruogh = false;
}
