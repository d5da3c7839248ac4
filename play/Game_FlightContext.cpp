// Game: the ball flight's view of the controller. GameFlightContext hands the flight the values of
// the ball size in use, the board's counters and geometry, the turn's counts and the controller's
// answers to a contact; the volley steps every ball through one BallFlight over it.

#include <memory>

#include "ball/Ball.h"
#include "ball/flight/BallFlightContext.h"
#include "board/pieces/Brick.h"
#include "board/pieces/Item.h"
#include "core/profile/Account.h"
#include "platform/engine/Object.h"
#include "platform/engine/RandomSource.h"
#include "platform/engine/Time.h"
#include "platform/physics2d/CurrentWorld.h"
#include "platform/ui/Tween.h"
#include "play/Game.h"

namespace {

// Gives the ball flight access to the controller without exposing Game itself. Tuning values are
// copied into a struct, counters are handed out as references into Game, the board and the volley,
// and contact events are forwarded to Game or the volley. Nothing is kept here except the
// reference to Game and the struct of values, so the flight works on live state at each call.
class GameFlightContext : public BallFlightContext {
public:
    explicit GameFlightContext(Game& game) : game(game) {}

    // The values in use change only with the ball size: read them afresh at every call all the same.
    const Values& FlightValues() const override {
        // The struct is a mutable member, so this const method can refill it. Callers get a
        // reference to that one struct, and the next call overwrites what they see; copy it to
        // keep older values.
        values.ballSpeed = game.volley.BALL_SPEED;
        values.ballRadius = game.volley.BALL_RADIUS;
        values.fireCycle = game.volley.BALL_FIRE_CYCLE;
        // Filled by position, so the order has to match the members of the tolerances type.
        values.tolerances = {game.volley.BALL_RADIUS_Check_Part_N0_2, game.volley.BALL_RADIUS_Check_Part_N0_3,
                             game.volley.BALL_RADIUS_Check_Part_N0_3_1, game.volley.BALL_RADIUS_Check_Part_N0_4};
        values.landingHalfWidth = game.aim.checkvalue_1f;
        values.gameSpeed = game.gameSpeed;
        return values;
    }
    const physics2d::World& PhysicsWorld() const override { return physics2d::Current(); }
    float FrameTime() const override { return engine::Time::DeltaTime(); }
    float GameTime() const override { return static_cast<float>(engine::Time::GameTime()); }
    int RandomRange(int low, int high) override { return engine::Random::R(low, high); }

    // This accessor and the four below return references, so a write by the flight lands directly
    // in the owner's field with no copying back.
    int& screenblockcount() override { return game.board.screenblockcount; }
    int& arrivedballcount() override { return game.arrivedballcount; }
    int& playbonusballcount() override { return game.playbonusballcount; }
    float& lastBrickTouchTime() override { return game.aim.lastBrickTouchTime; }
    bool& firestartball_1() override { return game.volley.firestartball_1; }
    std::vector<engine::Ref<Item>>& touchedItems() override { return game.volley.touchedItems; }

    StrikeGeometry LineStrikeGeometry() const override {
        StrikeGeometry geometry;
        geometry.brickPosition = game.board.brickPosition;
        // Without a board object the scale keeps the default that StrikeGeometry gives it.
        if (engine::Object* board = game.board.brickBoard.Get()) geometry.boardScale = board->LossyScale();
        geometry.cell = Account::Instance()->m_ingame_create9 ? static_cast<float>(Game::BRICK_WIDTH_11)
                                                              : static_cast<float>(Game::BRICK_WIDTH_9);
        return geometry;
    }
    int LauncherBallCode() const override {
        Ball* launcher = game.volley.dummyBall.Get();
        // With no launcher ball the default size stands in for its scale type; the fire type below
        // falls back to 1 in the same way.
        return launcher != nullptr ? launcher->GetMyScaleType() : game.volley.m_defaultballsize;
    }
    int LauncherFireType() const override {
        Ball* launcher = game.volley.dummyBall.Get();
        return launcher != nullptr ? launcher->GetMyBallColor() : 1;
    }

    void PlayDamageEffect(Brick& brick) override { game.PlayDamageEffect(&brick, 1.0f); }
    void PulseBallCollectButton() override {
        // Only switches the pulse on; no call in this context switches it off.
        if (ui::TweenScale* pulse = game.ballresetBtn_scale.Get()) pulse->SetEnabled(true);
    }
    void ShowPickedUpBall(Item& item) override { game.volley.OnBallTouchItem(&item); }
    void ChangeWaitingBall_Scale() override { game.volley.ChangeWaitingBall_Scale(); }
    void OnBallTouchGround(Ball& ball) override { game.volley.OnBallTouchGround(&ball); }
    void OnBallArrivedAtTargetPosition(Ball& ball) override { game.volley.OnBallArrivedAtTargetPosition(&ball); }

private:
    Game& game;
    mutable Values values;
};

}  // namespace

// The caller owns the result, which refers back to this Game and must not be used after it is
// gone.
std::unique_ptr<BallFlightContext> Game::MakeFlightContext() { return std::make_unique<GameFlightContext>(*this); }
