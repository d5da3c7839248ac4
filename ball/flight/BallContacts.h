#pragma once
// BallContacts: what a ball's contact does. The damage a brick takes from a ball, what each kind of
// item does when a ball flies into it (extra ball, row and column strikes, the Spread turn), and the
// two corrections of a reflected direction: the corner correction after a brick bounce (also used
// by the aim guide) and the flat-angle correction after a second wall bounce in a row.

#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/physics2d/CastHit.h"

class Ball;
class BallFlightContext;
class Brick;
class Item;

class BallContacts {
public:
    // Below this |y| a direction leaving a wall sprite after another one is steepened by half.
    static constexpr float kFlatWallLimit = 0.035f;
    static constexpr float kFlatWallFactor = 1.5f;
    // Spread turns go between these whole degrees (the upper one never drawn).
    static constexpr int kSpreadLowDegrees = 30;
    static constexpr int kSpreadHighDegrees = 150;
    // Cells a row strike and a column strike cross.
    static constexpr int kRowStrikeCells = 17;
    static constexpr int kColumnStrikeCells = 11;

    explicit BallContacts(BallFlightContext& context) : context(context) {}

    // A ball hits a brick.
    void CheckHit(Ball& ball, Brick& brick);
    // A ball enters an item other than Spread.
    void OnBallTouchItem(Ball& ball, Item& item);
    // A ball enters a Spread item at `hit`: it leaves upwards at a random angle.
    void SpreadTurn(Ball& ball, Item& item, const physics2d::CastHit& hit);
    // Line strikes through the item's row and column, 2 x the ball's attack points on each brick.
    void RowStrike(Ball& ball, Item& item);
    void ColumnStrike(Ball& ball, Item& item);

    // Mirrors `newDirection` across the incoming line when it and the normal lie on opposite sides
    // of it, unless the normal is an axis or a 45-degree unit of whole components.
    static void CheckEdgeControl(engine::Vec3 hitNormal, engine::Vec3& newDirection, engine::Vec3 direction);
    // After a wall sprite bounce that follows another wall sprite contact, a nearly flat direction
    // (0 < |y| < 0.035) is steepened by half.
    static void CheckEdgeControl_wall(std::string_view hitObjectName, engine::Vec3& newDirection,
                                      std::string_view lastName, std::string_view lastName2);

private:
    void Strike(Ball& ball, engine::Vec2 from, engine::Vec2 to);

    BallFlightContext& context;
    // A strike casts while the flight walks its own hits: one list each.
    std::vector<physics2d::CastHit> strikeHits;
};
