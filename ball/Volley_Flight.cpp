// Volley: the flight of the volley's balls. The frame step gives a landed ball its short wait before
// it goes back to the pool, then steps every fired ball once (twice with the automatic speed-up)
// through one BallFlight, and times the hit marks. A picked-up extra ball shows as a marker that
// flies to the ball line.

#include <algorithm>

#include "ball/Ball.h"
#include "ball/flight/BallFlight.h"
#include "ball/Volley.h"
#include "ball/VolleyContext.h"
#include "board/Board.h"
#include "board/pools/GameUnitFactory.h"
#include "board/pieces/Item.h"
#include "board/effects/Item_Get.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"

namespace {

constexpr float kWaitDeleteSeconds = 0.2f;
constexpr float kHitMarkSeconds = 0.4f;

}  // namespace

void Volley::BallsMoving(Ball* ball) {
    if (ball == nullptr) return;
    if (flight == nullptr) {
        logging::WriteOnce(logging::Level::Warning, "Volley.BallsMoving > no flight context: the balls stand still");
        return;
    }
    flight->Step(*ball);
}

void Volley::StepBalls(float dt) {
    if (firedBalls.empty()) return;
    for (std::size_t index = 0; index < removedBalls.size(); ++index) {
        Ball* ball = removedBalls[index].Get();
        if (ball == nullptr || ball->m_state != BallState::WaitDelete) continue;
        ball->WaitDeleteTime += dt;
        if (ball->WaitDeleteTime > kWaitDeleteSeconds) {
            ball->Destroy();
            auto flying = std::find(firedBalls.begin(), firedBalls.end(), removedBalls[index]);
            if (flying != firedBalls.end()) firedBalls.erase(flying);
            removedBalls2.push_back(removedBalls[index]);
        }
    }
    if (!removedBalls2.empty()) {
        for (const engine::Ref<Ball>& gone : removedBalls2) {
            auto kept = std::find(removedBalls.begin(), removedBalls.end(), gone);
            if (kept != removedBalls.end()) removedBalls.erase(kept);
        }
        removedBalls2.clear();
    }
    if (engine::Time::TimeScale() == 0.0f) return;
    // By index: a step may launch the next ball object, which joins the list.
    for (std::size_t index = 0; index < firedBalls.size(); ++index) {
        Ball* ball = firedBalls[index].Get();
        if (ball == nullptr) continue;
        if (isballaccelon) BallsMoving(ball);
        BallsMoving(ball);
        if (context->SceneReleased()) return;
    }
}

void Volley::StepBallHitMarks(float dt) {
    if (!BallHitEMgr.empty() && !firedBalls.empty()) {
        for (const std::shared_ptr<Ball_HitE>& mark : BallHitEMgr) {
            if (!mark->countstart) continue;
            if (mark->hittime < kHitMarkSeconds) {
                mark->hittime += dt;
            } else {
                mark->countstart = false;
                BallHitEMgr_Delete.push_back(mark);
            }
        }
    }
    if (BallHitEMgr_Delete.empty()) return;
    for (const std::shared_ptr<Ball_HitE>& mark : BallHitEMgr_Delete) {
        if (mark->countstart) continue;
        auto kept = std::find(BallHitEMgr.begin(), BallHitEMgr.end(), mark);
        if (kept != BallHitEMgr.end()) BallHitEMgr.erase(kept);
    }
    BallHitEMgr_Delete.clear();
}

// The picture of an extra ball picked up: a marker flies from the item to the ball line and on to the
// first landed ball (the flight's contact step has counted the ball already).
void Volley::OnBallTouchItem(Item* touched) {
    if (touched == nullptr) return;
    Item& item = *touched;
    engine::Object* container = ballContainer.Get();
    engine::Object* parent = container != nullptr ? container->Parent() : nullptr;
    engine::Vec3 at = item.GetObject()->WorldPosition();
    Item_Get* marker = GameUnitFactory::Instance()->CreateItem_Get<Item_Get>("Item_Ball_Get", at, false, parent);
    // No free marker: the ball still counts, it only goes without its picture.
    if (marker == nullptr) {
        logging::Warning("Game.OnBallTouchItem > no free Item_Ball_Get marker");
        return;
    }
    engine::Object& object = *marker->GetObject();
    object.SetWorldPosition(at);
    engine::Vec3 local = object.LocalPosition();
    object.SetLocalPosition(engine::Vec3(local.x, local.y - 25.0f, 0.0f));
    engine::Object* line = board->m_Item_Ball_Get_Line.Get();
    marker->PlayAni(line != nullptr ? line->LocalPosition().y : local.y - 25.0f);
    Ball* first = firstFallenBall.Get();
    if (first != nullptr && line != nullptr) {
        marker->FirstBallDown(first->GetObject()->WorldPosition().x, line->WorldPosition().y);
    }
    board->m_thisturn_useeffect4.emplace_back(marker);
}
