// Game: the ball code in use and the three launcher balls. ChangeBallSize applies the player's ball
// code: the radius, release spacing and contact tolerances of its size class, the height of the
// launch line, and the size and look of the launcher and ghost balls.
//
// The launch line is m_container_y + offset x fY_Reverse, the offsets -12 .. -20 by size class, so
// that a resting ball's top stays at m_container_y + 2 (-536) whatever its size.

#include <algorithm>
#include <string>

#include "ball/Ball.h"
#include "board/Brick.h"
#include "core/profile/Account.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/ui/DeviceScreen.h"
#include "platform/ui/Sprite.h"
#include "play/Game.h"
#include "ball/Character.h"

namespace {

// Changes only the local y and keeps x and z. A null object is skipped, so ChangeBallSize can pass
// scene references straight from Get() without testing each one.
void SetLocalY(engine::Object* object, float y) {
    if (object == nullptr) return;
    const engine::Vec3 local = object->LocalPosition();
    object->SetLocalPosition({local.x, y, local.z});
}

// The look of a launcher ball: nothing for a missing sprite, an invalid code or a count below 1.
void ChangeLook(const engine::Ref<Ball>& ball, int ballCode, int carried) {
    Ball* present = ball.Get();
    // SizeClassOf gives 0 for an invalid code. The count must be at least 1 because it goes into
    // the sprite name, where only the upper end is capped: 51 and 80 both look up the name for 50.
    if (present == nullptr || Ball::SizeClassOf(ballCode) == 0 || carried < 1) return;
    ui::Sprite* sprite = present->m_sprite.Get();
    if (sprite == nullptr) return;
    // Objects carrying more than 50 balls (turns above 5,000) look like those carrying 50.
    const std::string name = Ball::SpriteNameOf(ballCode, std::min(carried, 50));
    // Below code 10 an unchanged name ends the call here; from 10 up the name is set again even
    // when it already matches.
    if (ballCode < 10 && sprite->SpriteName() == name) return;
    sprite->SetSpriteName(name);
}

}  // namespace

// Order matters here: the size class picks the flight values, then the launch line is placed, then
// the balls are scaled and the fire position is read back. An invalid code (class 0) is still
// stored in m_defaultballsize, but radius, spacing, tolerances and line keep what the last valid
// code gave them.
void Game::ChangeBallSize() {
    volley.m_defaultballsize = Account::Instance()->m_use_millile;
    const int sizeClass = Ball::SizeClassOf(volley.m_defaultballsize);
    if (sizeClass != 0) {
        // The radius and its four tolerances must come from the same size class. BallsMoving and
        // the aim guide copy them together at each use, so a mixed set would make the contacts of
        // the flight and the drawn line disagree with the ball's size.
        switch (sizeClass) {
            case 1:
                volley.BALL_RADIUS = BALL_RADIUS_20;
                volley.BALL_FIRE_CYCLE = BALL_FIRE_CYCLE_20;
                volley.BALL_RADIUS_Check_Part_N0_2 = volley.BALL_RADIUS_Check_Part_N0_2_20;
                volley.BALL_RADIUS_Check_Part_N0_3 = volley.BALL_RADIUS_Check_Part_N0_3_20;
                volley.BALL_RADIUS_Check_Part_N0_3_1 = volley.BALL_RADIUS_Check_Part_N0_3_1_20;
                volley.BALL_RADIUS_Check_Part_N0_4 = volley.BALL_RADIUS_Check_Part_N0_4_20;
                break;
            case 2:
                volley.BALL_RADIUS = BALL_RADIUS_24;
                volley.BALL_FIRE_CYCLE = BALL_FIRE_CYCLE_24;
                volley.BALL_RADIUS_Check_Part_N0_2 = volley.BALL_RADIUS_Check_Part_N0_2_24;
                volley.BALL_RADIUS_Check_Part_N0_3 = volley.BALL_RADIUS_Check_Part_N0_3_24;
                volley.BALL_RADIUS_Check_Part_N0_3_1 = volley.BALL_RADIUS_Check_Part_N0_3_1_24;
                volley.BALL_RADIUS_Check_Part_N0_4 = volley.BALL_RADIUS_Check_Part_N0_4_24;
                break;
            case 3:
                volley.BALL_RADIUS = BALL_RADIUS_28;
                volley.BALL_FIRE_CYCLE = BALL_FIRE_CYCLE_28;
                volley.BALL_RADIUS_Check_Part_N0_2 = volley.BALL_RADIUS_Check_Part_N0_2_28;
                volley.BALL_RADIUS_Check_Part_N0_3 = volley.BALL_RADIUS_Check_Part_N0_3_28;
                volley.BALL_RADIUS_Check_Part_N0_3_1 = volley.BALL_RADIUS_Check_Part_N0_3_1_28;
                volley.BALL_RADIUS_Check_Part_N0_4 = volley.BALL_RADIUS_Check_Part_N0_4_28;
                break;
            case 4:
                volley.BALL_RADIUS = BALL_RADIUS_32;
                volley.BALL_FIRE_CYCLE = BALL_FIRE_CYCLE_32;
                volley.BALL_RADIUS_Check_Part_N0_2 = volley.BALL_RADIUS_Check_Part_N0_2_32;
                volley.BALL_RADIUS_Check_Part_N0_3 = volley.BALL_RADIUS_Check_Part_N0_3_32;
                volley.BALL_RADIUS_Check_Part_N0_3_1 = volley.BALL_RADIUS_Check_Part_N0_3_1_32;
                volley.BALL_RADIUS_Check_Part_N0_4 = volley.BALL_RADIUS_Check_Part_N0_4_32;
                break;
            // Class 5 arrives here. SizeClassOf must not go above 5, since kOffsets below has five
            // entries.
            default:
                volley.BALL_RADIUS = BALL_RADIUS_36;
                volley.BALL_FIRE_CYCLE = BALL_FIRE_CYCLE_36;
                volley.BALL_RADIUS_Check_Part_N0_2 = volley.BALL_RADIUS_Check_Part_N0_2_36;
                volley.BALL_RADIUS_Check_Part_N0_3 = volley.BALL_RADIUS_Check_Part_N0_3_36;
                volley.BALL_RADIUS_Check_Part_N0_3_1 = volley.BALL_RADIUS_Check_Part_N0_3_1_36;
                volley.BALL_RADIUS_Check_Part_N0_4 = volley.BALL_RADIUS_Check_Part_N0_4_36;
                break;
        }
        static constexpr int kOffsets[] = {m_container_y1_diff, m_container_y2_diff, m_container_y3_diff,
                                           m_container_y4_diff, m_container_y5_diff};
        // Class 0 is already excluded, so the index starts at 0. With m_container_y at -538 and
        // fY_Reverse at 1, an offset of -12 puts the line at -550 and one of -20 puts it at -558.
        float lift = static_cast<float>(kOffsets[sizeClass - 1]) * fY_Reverse;
        // Phones from API level 35 draw below the system bars: the line follows the safe area.
        const ui::DeviceScreen& device = ui::CurrentDeviceScreen();
        if (aosapi > 34 && device.safeAreaHeight > 0.0f &&
            device.safeAreaHeight != static_cast<float>(engine::Engine::Current().ScreenHeight())) {
            // Only the offset shrinks, not m_container_y: a lift of -20 becomes -19.7, which
            // raises the line by 0.3.
            lift *= 0.985f;
        }
        const float launchY = static_cast<float>(m_container_y) + lift;
        engine::Object* container = volley.ballContainer.Get();
        // The container's height is also the floor of the aim guide (GuideValuesOf), so the
        // landing height follows this move. The nodes below get the same local y and have to stay
        // level with it.
        SetLocalY(container, launchY);
        SetLocalY(_turorialguild_line.Get(), launchY);
        SetLocalY(aim.airplaneObj.Get(), launchY);
        if (Character* figure = aim.character.Get()) {
            engine::Object* node = figure->GetObject();
            // The figure also takes the container's x and z, so both stand at one launch point;
            // without a container it keeps its own.
            const engine::Vec3 base = container != nullptr ? container->LocalPosition() : node->LocalPosition();
            node->SetLocalPosition({base.x, launchY, base.z});
        }
        if (Ball* launcher = volley.dummyBall.Get()) launcher->ChangeScale(volley.m_defaultballsize);
        if (Ball* ghost = volley.refelctBall.Get()) ghost->ChangeScale(volley.m_defaultballsize);
        if (Ball* launcher = volley.dummyBall.Get()) {
            const engine::Vec3 at = launcher->GetObject()->WorldPosition();
            // Read after the nodes above have moved. The collect sends balls to this point while
            // none has landed, and the first one home is placed exactly on it; z is dropped
            // because depth is set separately for stacking.
            volley.before_firepos = {at.x, at.y, 0.0f};
        }
    }
    // Asked for whatever the code is, even an invalid one; only the two look changes depend on a
    // valid class.
    const int carried = GetNextFireBallType2();
    if (sizeClass != 0) {
        ChangeDummyImg(volley.m_defaultballsize, carried);
        ChangeRefelctImg(volley.m_defaultballsize, carried);
    }
}

// Besides the size change, each later ball that reaches the first landed one calls this and the
// ghost's version with its own code and count, so both show the ball that came home last.
void Game::ChangeDummyImg(int ballCode, int firetype) { ChangeLook(volley.dummyBall, ballCode, firetype); }
void Game::ChangeRefelctImg(int ballCode, int firetype) { ChangeLook(volley.refelctBall, ballCode, firetype); }
// Changes the sprite only. A collect shrinks the waiting ball to scale zero, and this does not
// bring it back.
void Game::ChangeWaitingImg(int ballCode, int firetype) { ChangeLook(volley.waitingBall, ballCode, firetype); }
