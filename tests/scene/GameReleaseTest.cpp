/*
 * Fills the board and the volley of a loaded game with pieces, balls and effects, then checks that
 * a release gives them back to their pools. Bricks, items and effects must end under one pool and
 * balls under another, inactive, while objects that are not pieces keep their parents. The state,
 * the volley's ball slots and the effect lists must be reset as well, and a second release must
 * find nothing more to do. A separate case covers an effect entry that outlives its piece's use,
 * where the pool has already handed the same clone out again.
 */
#include <vector>

#include "ball/Ball.h"
#include "board/pieces/Brick.h"
#include "board/pieces/Item.h"
#include "board/effects/Item_Get.h"
#include "board/effects/NonVisualEffect.h"
#include "board/pools/ObjectPoolManager.h"
#include "board/pools/ObjectPoolManager_Ball.h"
#include "tests/scene/GameSceneFixture.h"

namespace {

class GameReleaseTest : public GameSceneFixture {
protected:
    // Fatal assertions cannot be used in a constructor, so a failed load leaves game null and each
    // test asserts on it first.
    GameReleaseTest() {
        game = LoadGame();
        factory = GameUnitFactory::Instance();
    }

    // The container is a parameter so that a brick can stand among the bricks or among the walls.
    // The x values used step by one 78-wide cell from 22: 22, 100, 178, then 256 and 334 for the
    // items.
    Brick* MakeBrick(int kind, engine::Object* container, float x) {
        return factory->CreateRandomBrick<Brick>(kind, 5, {x, -504.0f, 0.0f}, true, container, [](Brick*) {},
                                                 [](Brick*) {}, 1, false, false, 1.0f, true);
    }

    // ActiveSelf is tested rather than the state in the hierarchy, so a piece that is merely
    // hidden by an inactive parent does not pass as parked. The parent must be the pool's own
    // object, not something deeper under it.
    static bool ParkedIn(const engine::Object* piece, const engine::Component* pool) {
        return piece != nullptr && !piece->ActiveSelf() && piece->Parent() == pool->GetObject();
    }

    Game* game = nullptr;
    GameUnitFactory* factory = nullptr;
};

TEST_F(GameReleaseTest, EveryPieceEndsParkedAndASecondReleaseChangesNothing) {
    ASSERT_NE(game, nullptr);
    std::vector<engine::Object*> boardPieces;
    boardPieces.push_back(MakeBrick(1, game->board.brickContainer.Get(), 22.0f)->GetObject());
    boardPieces.push_back(MakeBrick(2, game->board.brickContainer.Get(), 100.0f)->GetObject());
    boardPieces.push_back(MakeBrick(16, game->board.wallContainer.Get(), 178.0f)->GetObject());
    boardPieces.push_back(
        factory->CreateItem<Item>(ItemType::Ball, {256, -504, 0}, true, game->board.itemContainer.Get(), true)->GetObject());
    // A piece standing on a fixed block lives in the wall container for the turn.
    boardPieces.push_back(
        factory->CreateItem<Item>(ItemType::Spread, {334, -504, 0}, true, game->board.wallContainer.Get(), true)->GetObject());
    // Children that are not pieces stay where they are.
    engine::Object* strangerInBricks = engine::CreateObject("stranger", game->board.brickContainer.Get());
    // The ball container gets a stranger too, because a release that simply emptied a container
    // would carry it off with the balls.
    engine::Object* strangerInBalls = engine::CreateObject("stranger", game->volley.ballContainer.Get());

    // The balls are spread over both containers, two under ballContainer_mgr and one under
    // ballContainer, so a release that walks just one of them leaves a ball behind.
    Ball* dummy = factory->CreateBall_Dummy<Ball>({}, 0.0f, game->volley.ballContainer_mgr.Get(), true, 1, 1);
    Ball* flying = factory->CreateBall2<Ball>({}, 0.0f, game->volley.ballContainer.Get(), true, 1, 1);
    Ball* landed = factory->CreateBall2<Ball>({}, 0.0f, game->volley.ballContainer_mgr.Get(), true, 1, 1);
    ASSERT_TRUE(dummy && flying && landed);
    // A volley in progress is put together by hand. The flying ball is in the container and in
    // both lists, so the release meets it by several routes and must still leave it parked once.
    game->volley.dummyBall = dummy;
    game->volley.firstFallenBall = landed;
    game->volley.firedBalls.emplace_back(flying);
    game->volley.removedBalls.emplace_back(flying);
    game->volley._GameFireState = GameFireType::Fire;
    game->volley.firestartball_1 = true;
    // Effects hang under the board itself, outside the piece containers, and are entered in the
    // turn's effect lists by hand.
    Item_Get* marker = factory->CreateItem_Get<Item_Get>("Item_Ball_Get", {}, true, game->board.board.Get());
    NonVisualEffect* start = factory->CreateNonVisualEffect("ingame_fx_start", {}, true, game->board.board.Get());
    ASSERT_TRUE(marker && start);
    game->board.m_thisturn_useeffect4.push_back(marker);
    game->board.m_thisturn_useeffect2.push_back(start);
    game->ChangeState(Game::State::Control);

    game->ReleaseObj();

    EXPECT_EQ(game->state, Game::State::None);
    EXPECT_FALSE(game->stateCoroutine.IsRunning());
    for (engine::Object* piece : boardPieces) EXPECT_TRUE(ParkedIn(piece, ObjectPoolManager::Instance())) << piece->name;
    for (Ball* ball : {dummy, flying, landed}) {
        EXPECT_TRUE(ParkedIn(ball->GetObject(), ObjectPoolManager_Ball::Instance())) << ball->GetObject()->name;
    }
    EXPECT_TRUE(ParkedIn(marker->GetObject(), ObjectPoolManager::Instance()));
    EXPECT_TRUE(ParkedIn(start->GetObject(), ObjectPoolManager::Instance()));
    EXPECT_EQ(strangerInBricks->Parent(), game->board.brickContainer.Get());
    EXPECT_EQ(strangerInBalls->Parent(), game->volley.ballContainer.Get());
    // These containers held nothing but pieces, so they must be empty, unlike the brick container,
    // which keeps its stranger.
    EXPECT_EQ(game->board.itemContainer->ChildCount(), 0);
    EXPECT_EQ(game->board.wallContainer->ChildCount(), 0);
    // The volley is over and the launcher balls are forgotten.
    EXPECT_EQ(game->volley._GameFireState, GameFireType::None);
    EXPECT_FALSE(game->volley.firestartball_1);
    EXPECT_TRUE(game->volley.firedBalls.empty() && game->volley.removedBalls.empty() && game->volley.removedBalls2.empty());
    EXPECT_FALSE(game->volley.dummyBall || game->volley.firstFallenBall || game->volley.refelctBall || game->volley.waitingBall);
    EXPECT_TRUE(game->board.m_thisturn_useeffect2.empty() && game->board.m_thisturn_useeffect4.empty());
    // The pools are kept roots again, ready for the scene change.
    EXPECT_TRUE(ObjectPoolManager::Instance()->GetObject()->IsKeptAcrossScenes());
    EXPECT_EQ(ObjectPoolManager::Instance()->GetObject()->Parent(), nullptr);

    // The counts are taken after the first release. A second one that swept up a stranger or
    // dropped a parked piece would change them.
    const int parkedPieces = ObjectPoolManager::Instance()->GetObject()->ChildCount();
    const int parkedBalls = ObjectPoolManager_Ball::Instance()->GetObject()->ChildCount();
    game->ReleaseObj();
    EXPECT_EQ(ObjectPoolManager::Instance()->GetObject()->ChildCount(), parkedPieces);
    EXPECT_EQ(ObjectPoolManager_Ball::Instance()->GetObject()->ChildCount(), parkedBalls);
    EXPECT_EQ(strangerInBricks->Parent(), game->board.brickContainer.Get());
    // The one child left is the stranger.
    EXPECT_EQ(game->board.brickContainer->ChildCount(), 1);
}

TEST_F(GameReleaseTest, AStaleEffectEntryNeverDrivesAPieceInItsNextUse) {
    ASSERT_NE(game, nullptr);
    Item_Get* marker = factory->CreateItem_Get<Item_Get>("Item_Ball_Get", {}, true, game->board.board.Get());
    ASSERT_NE(marker, nullptr);
    game->board.m_thisturn_useeffect4.push_back(marker);
    // The marker went back by itself, and the pool handed the same clone out again for a new flight.
    marker->Destroy();
    // The entry stays in the list but reads as null once its marker has gone back, which is how a
    // release can tell it is stale.
    EXPECT_EQ(game->board.m_thisturn_useeffect4.front().Get(), nullptr);
    Item_Get* again = factory->CreateItem_Get<Item_Get>("Item_Ball_Get", {}, true, game->_temppanel ? game->_temppanel.Get()
                                                                                                      : game->board.board.Get());
    // The case needs the very same clone. With a different one, the old entry could not touch the
    // new flight and the checks below would prove nothing.
    ASSERT_EQ(again, marker);

    game->ReleaseObj_Effect();

    // The clone must still be in flight, outside the pool, while the stale entry itself is dropped
    // from the list.
    EXPECT_TRUE(again->GetObject()->ActiveSelf());
    EXPECT_NE(again->GetObject()->Parent(), ObjectPoolManager::Instance()->GetObject());
    EXPECT_TRUE(game->board.m_thisturn_useeffect4.empty());
}

}  // namespace
