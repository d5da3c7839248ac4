// Game: the in-flight aids. The speed-up button raises the time scale for the rest of the turn
// (the automatic speed-up, armed at the end of firing, also steps every ball twice a frame; the
// frame step runs its timer). The ball collect stops every flying ball and flies them home, two
// from each side per frame, to the first landed ball or to the launch position.

#include <vector>

#include "ball/Ball.h"
#include "board/Item_Get.h"
#include "core/sound/SoundManager.h"
#include "core/time/TimeManager.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Object.h"
#include "platform/engine/RandomSource.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Collider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Tween.h"
#include "play/Game.h"
#include "play/SceneRefs.h"

// Raises and ends the turn's speed-up, and brings the balls in flight home early. A collect starts
// in BallReset, which lets one BallReseting routine run; that routine stops the balls, sorts them
// by side and hands them to SendOneHome until both lists are empty. It does not wait for the
// flights to end: OnBallArrivedAtTargetPosition counts each arrival, and the Waiting routine holds
// the turn until the container is clear. Both sides share firstFallenBall, downballcount and
// arrivedballcount, so a ball must be counted on one path only.
void ShowArrivedCount(Game& game);

namespace {

using scene_refs::IsShown;

// Compared with a squared length, so it stands for a distance of 0.00001 world units.
constexpr float kSameSpot = 1e-10f;

// Once shown, the icon also serves as the mark that the speed-up is on: BallAccelBoost refuses to
// start again while it is visible.
void ShowSpeedUpIcon(Game& game) {
    if (engine::Object* icon = game.volley.acceliconobj.Get()) icon->SetActive(true);
    if (ui::Sprite* sprite = game.volley.acceliconobj_sprite.Get()) sprite->SetAlpha(0.0f);
    if (engine::Animation* clip = game.volley.acceliconobj_alpha.Get()) clip->Play("accelicon", 0.0f, 1.0f);
}

// One pick of the collect: a random ball of the list flies home (or is counted home at once).
void SendOneHome(Game& game, std::vector<engine::Ref<Ball>>& list, bool leftward) {
    if (list.empty()) return;
    // The size is the upper bound, so R must exclude it: three balls give index 0, 1 or 2.
    const std::size_t index = static_cast<std::size_t>(engine::Random::R(0, static_cast<int>(list.size())));
    Ball* ball = list[index].Get();
    // Removed before any check, so each call shortens a non-empty list by one and the collect loop
    // ends even if balls have gone in the meantime.
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    if (ball == nullptr) return;
    Ball* first = game.volley.firstFallenBall.Get();
    if (first == nullptr) {
        // With no landed ball the depth counter stays as it is. The first ball to arrive becomes
        // firstFallenBall, and later picks fly to that one.
        ball->SetTargetPosition_new(game.volley.before_firepos, game.volley.downballcount - 1.0f, leftward);
        return;
    }
    const engine::Vec3 home = first->GetObject()->WorldPosition();
    // A ball already on the spot has no way to fly, so it is counted and marked for return here,
    // as an arrival would be. The group test keeps the first landed ball itself out of this
    // branch.
    if ((ball->GetObject()->WorldPosition() - home).SqrLength() < kSameSpot && ball->group_num != first->group_num) {
        game.arrivedballcount += ball->ballattackpoint();
        ShowArrivedCount(game);
        ball->ChangeWaitDelete();
        game.volley.removedBalls.emplace_back(ball);
        return;
    }
    // Already marked for return; sending it again would bring a second arrival and a second count.
    if (ball->State() == BallState::WaitDelete) return;
    ball->SetTargetPosition_new(home, game.volley.downballcount - 1.0f, leftward);
    // Each ball sent gets its own depth: from 5, this one aims for 4 and the next for 3.
    game.volley.downballcount -= 1.0f;
}

}  // namespace

// Clears the automatic speed-up's timer before setting the button's flag; ProcessWaiting resets
// all three fields at the end of the turn.
void Game::BallAccelBoost() {
    if (IsShown(volley.acceliconobj)) return;
    volley.acceltime = 0.0f;
    volley.isaccel = false;
    volley.isaccelboost = true;
    ShowSpeedUpIcon(*this);
    TimeManager::Instance()->AccelStart();
}

engine::Routine Game::AccelEnd() {
    ui::Sprite* arrow = volley.acceliconobj_up_sprite.Get();
    // Only a fully opaque arrow gets the fade, and the icon is hidden once its 0.3 seconds are
    // over. Otherwise the routine just lets a frame pass and leaves the icon alone.
    if (arrow != nullptr && arrow->Alpha() == 1.0f) {
        if (ui::TweenAlpha* fade = volley.acceliconobj_up_alpha.Get()) {
            fade->SetEnabled(true);
            fade->PlayForward();
            fade->ResetToBeginning();
        }
        co_await engine::Wait::Seconds(0.3f);
        if (engine::Object* icon = volley.acceliconobj.Get()) icon->SetActive(false);
        co_return;
    }
    co_await engine::Wait::NextFrame();
}

// Ignored when nothing is being fired and the turn is not in Waiting. Repeated presses play the
// sound again but start no second routine.
void Game::BallReset() {
    if (volley._GameFireState == GameFireType::None && state != State::Waiting) return;
    if (!isresetclick) {
        isresetclick = true;
        StartRoutine(BallReseting());
    }
    SoundManager::Instance()->PlayEffect(SoundManager::EffectType::sound_ball_collect);
}

engine::Routine Game::BallReseting() {
    co_await engine::Wait::NextFrame();
    if (ui::Collider* reset = ballresetBtn.Get()) reset->SetEnabled(false);
    if (ui::Collider* turnBack = ballreturnBtn.Get()) turnBack->SetEnabled(false);
    if (engine::Object* cover = noclickobj.Get()) cover->SetActive(true);

    // References rather than plain pointers, because the lists live across frames and a ball may
    // be gone when its turn comes. A ball at x exactly 0 goes to the left list.
    std::vector<engine::Ref<Ball>> templeftlist;
    std::vector<engine::Ref<Ball>> temprightlist;
    if (engine::Object* container = volley.ballContainer.Get()) {
        for (int index = 0; index < container->ChildCount(); ++index) {
            engine::Object* child = container->Child(index);
            Ball* ball = child->GetComponent<Ball>();
            if (ball == nullptr || ball->State() == BallState::Waiting || ball->State() == BallState::WaitDelete) continue;
            // Every ball is stopped in this one pass, before the first is sent home, so none flies
            // on while it waits to be picked.
            ball->ChangeMovingForceStop();
            (child->LocalPosition().x <= 0.0f ? templeftlist : temprightlist).emplace_back(ball);
        }
    }
    co_await engine::Wait::EndOfFrame();
    co_await engine::Wait::NextFrame();

    // Four picks a frame, and an empty side is skipped: 10 balls on the left and 3 on the right
    // take five frames.
    while (true) {
        SendOneHome(*this, templeftlist, true);
        SendOneHome(*this, temprightlist, false);
        SendOneHome(*this, templeftlist, true);
        SendOneHome(*this, temprightlist, false);
        if (templeftlist.empty() && temprightlist.empty()) {
            // Without a landed ball yet, the markers are sent back when the first ball gets home
            // instead.
            if (Ball* first = volley.firstFallenBall.Get()) {
                const engine::Object* line = board.m_Item_Ball_Get_Line.Get();
                for (const PooledRef<Item_Get>& entry : board.m_thisturn_useeffect4) {
                    if (Item_Get* marker = entry.Get(); marker != nullptr && line != nullptr) {
                        marker->PlayReturn(first->GetObject()->WorldPosition().x, line->WorldPosition().y);
                    }
                }
            }
            if (Ball* waiting = volley.waitingBall.Get()) waiting->GetObject()->SetLocalScale(engine::Vec3::Zero());
            // The cover stays up and the time scale stays raised for this half second after the
            // last pick.
            co_await engine::Wait::Seconds(0.5f);
            break;
        }
        co_await engine::Wait::NextFrame();
    }

    TimeManager::Instance()->AccelEnd();
    if (engine::Object* cover = noclickobj.Get()) cover->SetActive(false);
    isballplus_changepanel = false;
    StartRoutine(ChangeBtnPlay2());
    aim.infire_thruogh = false;
}
