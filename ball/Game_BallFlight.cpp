// Game's ball flight: the frame step's BallsMoving runs one BallFlight over the game controller's
// own fields. GameFlightContext is the narrow view the flight has of the controller.

#include <memory>

#include "ball/Ball.h"
#include "ball/BallFlight.h"
#include "ball/BallFlightContext.h"
#include "board/Brick.h"
#include "board/GameUnitFactory.h"
#include "board/Item.h"
#include "board/Item_Get.h"
#include "core/profile/Account.h"
#include "platform/engine/Object.h"
#include "platform/engine/RandomSource.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "platform/physics2d/CurrentWorld.h"
#include "platform/ui/Tween.h"
#include "play/Game.h"

namespace {

class GameFlightContext : public BallFlightContext {
public:
    explicit GameFlightContext(Game& game) : game(game) {}

    // The values in use change only with the ball size: read them at every step all the same.
    void Refresh() {
        values.ballSpeed = game.volley.BALL_SPEED;
        values.ballRadius = game.volley.BALL_RADIUS;
        values.fireCycle = game.volley.BALL_FIRE_CYCLE;
        values.tolerances = {game.volley.BALL_RADIUS_Check_Part_N0_2, game.volley.BALL_RADIUS_Check_Part_N0_3,
                             game.volley.BALL_RADIUS_Check_Part_N0_3_1, game.volley.BALL_RADIUS_Check_Part_N0_4};
        values.landingHalfWidth = game.aim.checkvalue_1f;
        values.gameSpeed = game.gameSpeed;
    }

    const Values& FlightValues() const override { return values; }
    const physics2d::World& PhysicsWorld() const override { return physics2d::Current(); }
    float FrameTime() const override { return engine::Time::DeltaTime(); }
    float GameTime() const override { return static_cast<float>(engine::Time::GameTime()); }
    int RandomRange(int low, int high) override { return engine::Random::R(low, high); }

    int& screenblockcount() override { return game.board.screenblockcount; }
    int& arrivedballcount() override { return game.arrivedballcount; }
    int& playbonusballcount() override { return game.playbonusballcount; }
    float& lastBrickTouchTime() override { return game.aim.lastBrickTouchTime; }
    bool& firestartball_1() override { return game.volley.firestartball_1; }
    std::vector<engine::Ref<Item>>& touchedItems() override { return game.volley.touchedItems; }

    StrikeGeometry LineStrikeGeometry() const override {
        StrikeGeometry geometry;
        geometry.brickPosition = game.board.brickPosition;
        if (engine::Object* board = game.board.brickBoard.Get()) geometry.boardScale = board->LossyScale();
        geometry.cell = Account::Instance()->m_ingame_create9 ? static_cast<float>(Game::BRICK_WIDTH_11)
                                                              : static_cast<float>(Game::BRICK_WIDTH_9);
        return geometry;
    }
    int LauncherBallCode() const override {
        Ball* launcher = game.volley.dummyBall.Get();
        return launcher != nullptr ? launcher->GetMyScaleType() : game.volley.m_defaultballsize;
    }
    int LauncherFireType() const override {
        Ball* launcher = game.volley.dummyBall.Get();
        return launcher != nullptr ? launcher->GetMyBallColor() : 1;
    }

    void PlayDamageEffect(Brick& brick) override { game.PlayDamageEffect(&brick, 1.0f); }
    void PulseBallCollectButton() override {
        if (ui::TweenScale* pulse = game.ballresetBtn_scale.Get()) pulse->SetEnabled(true);
    }
    void ShowPickedUpBall(Item& item) override { game.OnBallTouchItem(&item); }
    void ChangeWaitingBall_Scale() override { game.ChangeWaitingBall_Scale(); }
    void OnBallTouchGround(Ball& ball) override { game.OnBallTouchGround(&ball); }
    void OnBallArrivedAtTargetPosition(Ball& ball) override { game.OnBallArrivedAtTargetPosition(&ball); }

    Game& Owner() const { return game; }

private:
    Game& game;
    Values values;
};

// One flight per controller: its scratch lists stay grown from frame to frame.
struct GameFlight {
    explicit GameFlight(Game& game) : context(game), flight(context) {}
    GameFlightContext context;
    BallFlight flight;
};

GameFlight& FlightOf(Game& game) {
    static std::unique_ptr<GameFlight> current;
    if (current == nullptr || &current->context.Owner() != &game) current = std::make_unique<GameFlight>(game);
    return *current;
}

}  // namespace

void Game::BallsMoving(Ball* ball) {
    if (ball == nullptr) return;
    GameFlight& gameFlight = FlightOf(*this);
    gameFlight.context.Refresh();
    gameFlight.flight.Step(*ball);
}

// The picture of an extra ball picked up: a marker flies from the item to the ball line and on to the
// first landed ball (the flight's contact step has counted the ball already).
void Game::OnBallTouchItem(Item* touched) {
    if (touched == nullptr) return;
    Item& item = *touched;
    engine::Object* container = volley.ballContainer.Get();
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
    engine::Object* line = board.m_Item_Ball_Get_Line.Get();
    marker->PlayAni(line != nullptr ? line->LocalPosition().y : local.y - 25.0f);
    Ball* first = volley.firstFallenBall.Get();
    if (first != nullptr && line != nullptr) {
        marker->FirstBallDown(first->GetObject()->WorldPosition().x, line->WorldPosition().y);
    }
    board.m_thisturn_useeffect4.emplace_back(marker);
}
