// Game: giving the board, the balls and the per-turn effects back to the pools when a game ends.

#include <vector>

#include "board/pieces/Brick.h"
#include "board/effects/BrickMissilePlusManager.h"
#include "board/pieces/Item.h"
#include "board/effects/Item_Get.h"
#include "board/effects/NonVisualEffect.h"
#include "board/effects/NonVisualEffect_Effect_Item.h"
#include "board/pools/ObjectPoolManager.h"
#include "board/pools/ObjectPoolManager_Ball.h"
#include "board/pools/ObjectPoolManager_Effect.h"
#include "board/pools/ObjectPoolManager_Effect_Item.h"
#include "board/effects/VisualEffect.h"
#include "board/effects/VisualEffect_Effect_Item.h"
#include "play/Game.h"
#include "ball/Ball.h"

namespace {

// Releasing moves a child out of its container, so the children are collected first.
template <typename T>
std::vector<engine::Ref<T>> ChildrenWith(const engine::Ref<engine::Object>& container) {
    std::vector<engine::Ref<T>> found;
    engine::Object* parent = container.Get();
    if (parent == nullptr) return found;
    for (int index = 0; index < parent->ChildCount(); ++index) {
        if (T* component = parent->Child(index)->GetComponent<T>()) found.emplace_back(component);
    }
    return found;
}

// Given back and forgotten: a second release finds nothing to give back.
void DestroyBall(engine::Ref<Ball>& ball) {
    if (Ball* present = ball.Get()) present->Destroy2();
    ball.Reset();
}

}  // namespace

void Game::ReleaseObj() {
    sceneReleased = true;
    ChangeState(State::None);

    for (engine::Ref<Item>& item : ChildrenWith<Item>(board.itemContainer)) {
        if (item) item->Destroy2();
    }
    for (engine::Ref<Brick>& brick : ChildrenWith<Brick>(board.wallContainer)) {
        if (brick) brick->Destroy2();
    }
    for (engine::Ref<Item>& item : ChildrenWith<Item>(board.wallContainer)) {
        if (item) item->Destroy2();
    }
    for (engine::Ref<Brick>& brick : ChildrenWith<Brick>(board.brickContainer)) {
        if (brick) brick->Destroy2();
    }

    DestroyBall(volley.dummyBall);
    DestroyBall(volley.refelctBall);
    DestroyBall(volley.waitingBall);
    DestroyBall(volley.firstFallenBall);
    for (engine::Ref<Ball>& ball : ChildrenWith<Ball>(volley.ballContainer)) {
        if (ball) ball->Destroy2();
    }

    // No volley survives the release: the frame step would otherwise still move, fire or count them.
    volley._GameFireState = GameFireType::None;
    volley.firestartball_1 = false;
    volley.fireready_1 = false;
    volley.fireready_ball_1.Reset();
    volley.isaccel = false;
    volley.isballaccelon = false;
    volley.firedBalls.clear();
    volley.removedBalls.clear();
    volley.removedBalls2.clear();
    volley.clonedBalls.clear();
    volley.touchedItems.clear();
    volley.BallHitEMgr.clear();
    volley.BallHitEMgr_Delete.clear();
    volley.BallHitEMgr_count = 0;

    ReleaseObj_Effect();

    ObjectPoolManager::Instance()->ChangeParent();
    ObjectPoolManager_Ball::Instance()->ChangeParent();
    ObjectPoolManager_Effect::Instance()->ChangeParent();
    ObjectPoolManager_Effect_Item::Instance()->ChangeParent();
}

void Game::ReleaseObj_Effect() { board.ReleaseObj_Effect(); }
