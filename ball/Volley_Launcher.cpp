// Volley: the ball code in use and the three launcher balls. ChangeBallSize applies the player's ball
// code: the radius, release spacing and contact tolerances of its size class (BallSizeClass), the
// height of the launch line, and the size and look of the launcher and ghost balls.
//
// The launch line is m_container_y + the class's offset x fY_Reverse, the offsets -12 .. -20, so
// that a resting ball's top stays at m_container_y + 2 (-536) whatever its size.

#include <algorithm>
#include <string>

#include "ball/Aim.h"
#include "ball/Ball.h"
#include "ball/BallSizeClass.h"
#include "ball/Character.h"
#include "ball/Volley.h"
#include "ball/VolleyContext.h"
#include "core/profile/Account.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/ui/DeviceScreen.h"
#include "platform/ui/Sprite.h"

namespace {

void SetLocalY(engine::Object* object, float y) {
    if (object == nullptr) return;
    const engine::Vec3 local = object->LocalPosition();
    object->SetLocalPosition({local.x, y, local.z});
}

// The look of a launcher ball: nothing for a missing sprite, an invalid code or a count below 1.
void ChangeLook(const engine::Ref<Ball>& ball, int ballCode, int carried) {
    Ball* present = ball.Get();
    if (present == nullptr || Ball::SizeClassOf(ballCode) == 0 || carried < 1) return;
    ui::Sprite* sprite = present->m_sprite.Get();
    if (sprite == nullptr) return;
    // Objects carrying more than 50 balls (turns above 5,000) look like those carrying 50.
    const std::string name = Ball::SpriteNameOf(ballCode, std::min(carried, 50));
    if (ballCode < 10 && sprite->SpriteName() == name) return;
    sprite->SetSpriteName(name);
}

}  // namespace

void Volley::UseSizeClass(const BallSizeClass& sizeClass) {
    BALL_RADIUS = sizeClass.radius;
    BALL_FIRE_CYCLE = sizeClass.fireCycle;
    BALL_RADIUS_Check_Part_N0_2 = sizeClass.tolerances.n0_2;
    BALL_RADIUS_Check_Part_N0_3 = sizeClass.tolerances.n0_3;
    BALL_RADIUS_Check_Part_N0_3_1 = sizeClass.tolerances.n0_3_1;
    BALL_RADIUS_Check_Part_N0_4 = sizeClass.tolerances.n0_4;
}

void Volley::ChangeBallSize() {
    m_defaultballsize = Account::Instance()->m_use_millile;
    const BallSizeClass* sizeClass = BallSizeClass::Of(Ball::SizeClassOf(m_defaultballsize));
    if (sizeClass != nullptr) {
        UseSizeClass(*sizeClass);
        float lift = static_cast<float>(sizeClass->containerYDiff) * context->fY_Reverse();
        // Phones from API level 35 draw below the system bars: the line follows the safe area.
        const ui::DeviceScreen& device = ui::CurrentDeviceScreen();
        if (context->aosapi() > 34 && device.safeAreaHeight > 0.0f &&
            device.safeAreaHeight != static_cast<float>(engine::Engine::Current().ScreenHeight())) {
            lift *= 0.985f;
        }
        const float launchY = static_cast<float>(m_container_y) + lift;
        engine::Object* container = ballContainer.Get();
        SetLocalY(container, launchY);
        SetLocalY(context->TutorialGuideLine(), launchY);
        SetLocalY(aim->airplaneObj.Get(), launchY);
        if (Character* figure = aim->character.Get()) {
            engine::Object* node = figure->GetObject();
            const engine::Vec3 base = container != nullptr ? container->LocalPosition() : node->LocalPosition();
            node->SetLocalPosition({base.x, launchY, base.z});
        }
        if (Ball* launcher = dummyBall.Get()) launcher->ChangeScale(m_defaultballsize);
        if (Ball* ghost = refelctBall.Get()) ghost->ChangeScale(m_defaultballsize);
        if (Ball* launcher = dummyBall.Get()) {
            const engine::Vec3 at = launcher->GetObject()->WorldPosition();
            before_firepos = {at.x, at.y, 0.0f};
        }
    }
    const int carried = GetNextFireBallType2();
    if (sizeClass != nullptr) {
        ChangeDummyImg(m_defaultballsize, carried);
        ChangeRefelctImg(m_defaultballsize, carried);
    }
}

void Volley::ChangeDummyImg(int ballCode, int firetype) { ChangeLook(dummyBall, ballCode, firetype); }
void Volley::ChangeRefelctImg(int ballCode, int firetype) { ChangeLook(refelctBall, ballCode, firetype); }
void Volley::ChangeWaitingImg(int ballCode, int firetype) { ChangeLook(waitingBall, ballCode, firetype); }
