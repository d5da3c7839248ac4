/*
 * Steps tweens frame by frame and checks their factor, the value they write to their object and
 * whether they still run. Time comes from ui::StepFrames, so a factor can be worked out as elapsed
 * time less the delay, divided by the duration. The cases cover real against game time, the three
 * play styles, and running backwards.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/TestApi.h"
#include "platform/ui/Tween.h"
#include "UiFixture.h"

namespace {

using ui::testing::UiFixture;

// Frames of 0.1 s keep the timeline's values exact enough to read.
constexpr float kFrame = 0.1f;

TEST(Tween, RunsOnRealTimeWhileGameTimeIsStoppedUnlessItAsksForGameTime) {
    UiFixture scene;
    engine::Object* popup = scene.MakeSprite("Popup", scene.rootObject, {0, 0}, 100, 100);
    auto* scale = popup->AddComponent<ui::TweenScale>();
    scale->from = {0, 0, 1};
    scale->to = {1, 1, 1};
    scale->duration = 0.5f;
    scale->delay = 0.2f;
    engine::Object* clock = scene.MakeSprite("Clock", scene.rootObject, {0, 0}, 100, 100);
    auto* move = clock->AddComponent<ui::TweenPosition>();
    move->to = {100, 0, 0};
    move->duration = 0.5f;
    move->useGameTime = true;

    // Stops game time for the whole scene, so only the tween with useGameTime set is held back.
    scene.world.SetTimeScale(0.0f);
    // 0.2 s of delay take the first two frames.
    const std::vector<float> expectedFactors = {0.0f, 0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
    // The factor is read after the step: frame 1 ends at 0.2 s, just as the delay runs out, so it
    // is still 0. Frame 2 ends at 0.3 s and gives (0.3 - 0.2) / 0.5 = 0.2, and frame 6 reaches 1.
    for (std::size_t frame = 0; frame < expectedFactors.size(); ++frame) {
        ui::StepFrames(1, kFrame);
        EXPECT_NEAR(scale->Factor(), expectedFactors[frame], 1e-5f) << "frame " << frame;
    }
    EXPECT_FALSE(scale->IsRunning());
    EXPECT_EQ(popup->LocalScale(), (engine::Vec3{1, 1, 1}));
    EXPECT_EQ(move->Factor(), 0.0f);
    // A tween held by stopped game time is waiting, not finished.
    EXPECT_TRUE(move->IsRunning());
}

TEST(Tween, PlayStylesFollowTheirTimeline) {
    struct Case {
        ui::PlayStyle style;
        std::vector<float> factors;  // after each 0.2 s frame of a 0.5 s tween
        bool runningAtEnd;
    };
    // The third frame ends at 0.6 s, a raw factor of 1.2. Once holds it at 1, Loop wraps it to
    // 0.2, and PingPong turns back to 2 - 1.2 = 0.8. The fourth, at 1.6, gives 1, 0.6 and 0.4.
    const std::vector<Case> cases = {
        {ui::PlayStyle::Once, {0.4f, 0.8f, 1.0f, 1.0f}, false},
        {ui::PlayStyle::Loop, {0.4f, 0.8f, 0.2f, 0.6f}, true},
        {ui::PlayStyle::PingPong, {0.4f, 0.8f, 0.8f, 0.4f}, true},
    };
    for (const Case& c : cases) {
        UiFixture scene;
        engine::Object* object = scene.MakeSprite("Blink", scene.rootObject, {0, 0}, 10, 10);
        auto* alpha = object->AddComponent<ui::TweenAlpha>();
        alpha->from = 0.0f;
        alpha->to = 1.0f;
        alpha->duration = 0.5f;
        alpha->style = c.style;
        int finished = 0;
        alpha->onFinished.push_back([&] { ++finished; });
        for (std::size_t frame = 0; frame < c.factors.size(); ++frame) {
            ui::StepFrames(1, 0.2f);
            EXPECT_NEAR(alpha->Factor(), c.factors[frame], 1e-5f) << static_cast<int>(c.style) << " frame " << frame;
        }
        EXPECT_NEAR(object->GetComponent<ui::Sprite>()->Alpha(), c.factors.back(), 1e-5f);
        EXPECT_EQ(alpha->IsRunning(), c.runningAtEnd);
        // Once ends in the third frame and the fourth must not report it again; passing an end in
        // Loop or PingPong does not count as finishing.
        EXPECT_EQ(finished, c.runningAtEnd ? 0 : 1);
    }
}

TEST(Tween, ReverseRunsBackAndResetGoesToTheStartOfTheDirection) {
    UiFixture scene;
    engine::Object* object = scene.MakeSprite("Bar", scene.rootObject, {0, 0}, 10, 10);
    auto* move = object->AddComponent<ui::TweenPosition>();
    move->from = {0, 0, 0};
    move->to = {100, 0, 0};
    move->duration = 0.4f;
    // Four frames cover the 0.4 s; the spare ones show that the tween stays at `to` and has
    // disabled itself.
    ui::StepFrames(6, kFrame);
    EXPECT_EQ(object->LocalPosition().x, 100.0f);
    EXPECT_FALSE(move->IsEnabled());

    // The next steps move the object again, so this call also has to wake the disabled tween. Two
    // frames back are 0.2 s of 0.4 s, hence 50.
    move->PlayReverse();
    ui::StepFrames(2, kFrame);
    EXPECT_NEAR(object->LocalPosition().x, 50.0f, 1e-3f);
    move->ResetToBeginning();  // reversed: the beginning is `to`
    EXPECT_EQ(object->LocalPosition().x, 100.0f);
    ui::StepFrames(5, kFrame);
    EXPECT_EQ(object->LocalPosition().x, 0.0f);
}

}  // namespace
