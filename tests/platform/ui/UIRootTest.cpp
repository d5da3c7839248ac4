/*
 * Checks how the UI root scales itself to the screen and that touches still land on widgets
 * afterwards. A fit is asked for by setting m_check_UpdateScale and happens in the next frame,
 * which clears the flag. The fit changes only the y scale, by the ratio of the real or safe height
 * to the design height at that width.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/DeviceScreen.h"
#include "platform/ui/DrawOrder.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/TestApi.h"
#include "platform/ui/UIRoot.h"
#include "UiFixture.h"

namespace {

using ui::testing::UiFixture;

constexpr float kS = 2.0f / 1280.0f;

// The device screen outlives a fixture, so it is put back on scope exit, even when an ASSERT
// leaves the test early.
struct DeviceReset {
    ~DeviceReset() { ui::SetDeviceScreen({}); }
};

TEST(UIRoot, FitsOnceToTheDesignStretchedToTheRealOrSafeHeight) {
    struct Case {
        std::string name;
        int width;
        int height;
        ui::DeviceScreen device;
        float expectedY;
    };
    // At width 1080 the 720 by 1280 design is 1.5 times as large, so 1920 high. A height of 2400
    // stretches y by 2400 / 1920 = 1.25, and a safe height of 2304 by 1.2.
    const std::vector<Case> cases = {
        {"design screen", 720, 1280, {}, kS},
        {"tall screen, no distinct safe area", 1080, 2400, {35, 2400.0f}, kS * 1.25f},
        {"tall screen, safe area from API 35", 1080, 2400, {35, 2304.0f}, kS * 2304.0f / 1920.0f},
        {"safe area ignored below API 35", 1080, 2400, {34, 2304.0f}, kS * 1.25f},
    };
    for (const Case& c : cases) {
        DeviceReset reset;
        UiFixture scene;
        ui::SetDeviceScreen(c.device);
        scene.world->SetScreenSize(c.width, c.height);
        // The root starts at (s, s, s): the fit must still stretch it on a tall screen.
        ASSERT_EQ(scene.rootObject->LocalScale(), (engine::Vec3{kS, kS, kS}));
        scene.root->m_check_UpdateScale = true;
        ui::StepFrames(1);
        EXPECT_FALSE(scene.root->m_check_UpdateScale) << c.name;
        EXPECT_EQ(scene.rootObject->LocalScale(), (engine::Vec3{kS, c.expectedY, kS})) << c.name;

        // Without a new request the root is left alone.
        scene.rootObject->SetLocalScale({1, 1, 1});
        ui::StepFrames(1);
        EXPECT_EQ(scene.rootObject->LocalScale(), (engine::Vec3{1, 1, 1})) << c.name;
    }
}

TEST(UIRoot, TallScreenFitKeepsTouchesOnTheirWidgets) {
    UiFixture scene;
    scene.world->SetScreenSize(1080, 2400);
    scene.root->m_check_UpdateScale = true;
    engine::Object* button = scene.MakeSprite("Button", scene.rootObject, {0, 400}, 200, 100);
    int presses = 0;
    struct Counter : engine::Component, ui::PointerHandler {
        int* count = nullptr;
        void OnPress(bool pressed) override { *count += pressed ? 1 : 0; }
    };
    // `count` must be set before a frame can deliver a press, because OnPress writes through it
    // unchecked.
    button->AddComponent<Counter>()->count = &presses;
    ui::StepFrames(1);
    // World y = 400 * s * 1.25 = 0.78125 of the half height 1200 above the middle.
    const engine::Vec2 screen = ui::UiWorldToScreen(button->WorldPosition().XY());
    EXPECT_NEAR(screen.x, 540.0f, 1e-3f);
    // Screen y grows upwards from the bottom edge: 1200 + 0.78125 * 1200 = 2137.5.
    EXPECT_NEAR(screen.y, 2137.5f, 1e-2f);
    input::ScriptedInput& script = scene.world.Script();
    script.Press(3, screen);
    script.Release(4);
    scene.world.RunFrames(3);
    // Counter adds 1 for the press and 0 for the release, so one touch gives exactly 1.
    EXPECT_EQ(presses, 1);
}

}  // namespace
