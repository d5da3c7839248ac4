/*
 * Turns a contact found by the flight step into its effects on bricks, items and the turn's
 * counters. BallFlight's Walk hands items to OnBallTouchItem or SpreadTurn, while its bounces pass
 * the reflected direction through a static correction before setting it, and BrickBounce then
 * calls CheckHit. Row and column strikes build a line from the board geometry and share Strike,
 * which makes a cast of its own. The touch time written here is what Fly reads to decide that a
 * ball is wandering.
 */
#include "ball/flight/BallContacts.h"

#include <cmath>

#include "ball/Ball.h"
#include "ball/flight/BallFlightContext.h"
#include "board/pieces/Brick.h"
#include "board/pieces/Item.h"
#include "platform/colliders/Collider2D.h"
#include "platform/engine/Object.h"
#include "platform/physics2d/LayerMask.h"
#include "platform/physics2d/World.h"

// A merged contact calls this once for each of its two bricks, so both take the ball's full attack
// points. The touch time is renewed even when Damage returns false.
void BallContacts::CheckHit(Ball& ball, Brick& brick) {
    if (brick.Damage(ball.ballattackpoint(), false, ball.GetMyScaleType(), ball.GetMyBallColor())) {
        if (brick.IsDead()) {
            int& onScreen = context.screenblockcount();
            onScreen -= 1;
            // Tested right after the decrement, so the button pulses at the moment the count
            // reaches zero.
            if (onScreen == 0) context.PulseBallCollectButton();
        }
        context.PlayDamageEffect(brick);
    }
    context.lastBrickTouchTime() = context.GameTime();
}

// Walk calls this once per overlap, not once per frame. Kinds without a case have no effect here.
void BallContacts::OnBallTouchItem(Ball& ball, Item& item) {
    switch (item.itemType) {
        case ItemType::Ball:
            // The pick-up animation starts only once: a second ball through the item gets nothing.
            if (!item.PlayAni()) return;
            // The item is worth one ball, however many the touching ball object carries, and that
            // ball counts as arrived at once.
            context.arrivedballcount() += 1;
            context.playbonusballcount() += 1;
            context.ShowPickedUpBall(item);
            context.lastBrickTouchTime() = context.GameTime();
            return;
        case ItemType::HorizontalDamage:
            RowStrike(ball, item);
            context.touchedItems().emplace_back(&item);
            item.CheckPlayEffect_X();
            item.PlayEffect();
            return;
        case ItemType::VerticalDamage:
            ColumnStrike(ball, item);
            context.touchedItems().emplace_back(&item);
            item.CheckPlayEffect_Y();
            item.PlayEffect();
            return;
        case ItemType::HoriVerticalDamage:
            // Both strikes run, but the item is entered in touchedItems once.
            RowStrike(ball, item);
            item.CheckPlayEffect_X();
            ColumnStrike(ball, item);
            context.touchedItems().emplace_back(&item);
            item.CheckPlayEffect_Y();
            item.PlayEffect();
            return;
        default:
            return;
    }
}

void BallContacts::SpreadTurn(Ball& ball, Item& item, const physics2d::CastHit& hit) {
    ball.GetObject()->SetWorldPosition(engine::Vec3(hit.point.x, hit.point.y, 0.0f));
    auto degrees = static_cast<float>(context.RandomRange(kSpreadLowDegrees, kSpreadHighDegrees));
    ball.SetDirection(engine::RotateZ(engine::Vec3(1.0f, 0.0f, 0.0f), degrees));
    engine::Object& itemObject = *item.GetObject();
    engine::Vec3 itemPosition = itemObject.WorldPosition();
    // Stored as the last collider so that MarkIgnoredHits can pass over this item while the ball
    // is still leaving it.
    ball.NewSetCollider(1, itemObject.name, itemPosition.x, itemPosition.y, {}, 0.0f, 0.0f, itemObject.name, {}, {},
                        0.0f, 0.0f);
    context.touchedItems().emplace_back(&item);
}

// Starts one step to the left of brickPosition. With a step of 40 and brickPosition.x at -200, the
// line runs from -240 to 440.
void BallContacts::RowStrike(Ball& ball, Item& item) {
    BallFlightContext::StrikeGeometry geometry = context.LineStrikeGeometry();
    float step = geometry.cell * geometry.boardScale.x;
    float y = item.GetObject()->WorldPosition().y;
    engine::Vec2 from(geometry.brickPosition.x - step, y);
    Strike(ball, from, engine::Vec2(from.x + static_cast<float>(kRowStrikeCells) * step, y));
}

// Starts at brickPosition.y itself and runs down: with a step of 40 and a start at 300 it ends at
// -140.
void BallContacts::ColumnStrike(Ball& ball, Item& item) {
    BallFlightContext::StrikeGeometry geometry = context.LineStrikeGeometry();
    float step = geometry.cell * geometry.boardScale.y;
    float x = item.GetObject()->WorldPosition().x;
    engine::Vec2 from(x, geometry.brickPosition.y);
    Strike(ball, from, engine::Vec2(x, from.y - static_cast<float>(kColumnStrikeCells) * step));
}

// A ball with 3 attack points deals 6 to each brick on the line.
void BallContacts::Strike(Ball& ball, engine::Vec2 from, engine::Vec2 to) {
    context.PhysicsWorld().LineCastAll({from.x, from.y}, {to.x, to.y}, physics2d::kEveryLayer, strikeHits);
    int points = 2 * ball.ballattackpoint();
    int ballCode = context.LauncherBallCode();
    int fireType = context.LauncherFireType();
    for (const physics2d::CastHit& hit : strikeHits) {
        engine::Object* object = physics2d::Collider2D::ObjectOf(hit.collider);
        Brick* brick = object != nullptr ? object->GetComponent<Brick>() : nullptr;
        // The cast covers every layer, so walls and items turn up too and are dropped here.
        if (brick == nullptr) continue;
        if (brick->Damage(points, false, ballCode, fireType) && !brick->IsDead()) context.PlayDamageEffect(*brick);
    }
}

// Both angles are measured from the incoming direction, so different signs mean that the new
// direction and the normal lie on different sides of it. The axis and diagonal tests are exact: a
// normal slightly off an axis is still corrected.
void BallContacts::CheckEdgeControl(engine::Vec3 hitNormal, engine::Vec3& newDirection, engine::Vec3 direction) {
    float g = engine::SignedAngle(direction.XY(), newDirection.XY());
    float h = engine::SignedAngle(direction.XY(), hitNormal.XY());
    bool oppositeSides = (g < 0.0f && h > 0.0f) || (g > 0.0f && h < 0.0f);
    if (!oppositeSides) return;
    float ax = std::fabs(hitNormal.x);
    float ay = std::fabs(hitNormal.y);
    bool wholeUnit = (ax == 1.0f && ay == 0.0f) || (ax == 0.0f && ay == 1.0f) || (ax == 1.0f && ay == 1.0f);
    if (wholeUnit) return;
    // Needs a direction of unit length. An incoming (1, 0) and a new (0.6, 0.8) give (0.6, -0.8).
    newDirection = 2.0f * engine::Dot(direction, newDirection) * direction - newDirection;
}

void BallContacts::CheckEdgeControl_wall(std::string_view hitObjectName, engine::Vec3& newDirection,
                                         std::string_view lastName, std::string_view lastName2) {
    if (hitObjectName != "Sprite" || (lastName != "Sprite" && lastName2 != "Sprite")) return;
    float flat = std::fabs(newDirection.y);
    // A y of 0.02 becomes 0.03, while exactly 0 stays flat. The x is untouched, so the length
    // changes; WallBounce makes it a unit again through LeavingDirection.
    if (flat > 0.0f && flat < kFlatWallLimit) newDirection.y *= kFlatWallFactor;
}
