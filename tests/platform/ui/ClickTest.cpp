/*
 * Drives taps and scripted pointer input against small scenes and checks which object receives
 * them. A click names its target by path, yet it runs the button's click list only if the button
 * is active, enabled, inside its panel's clip region and not covered by something drawn above it.
 * What lies above is decided by sorting order first and panel depth next, the same order in which
 * widgets are drawn. Refusals are told apart by their log text.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawOrder.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/TestApi.h"
#include "UiFixture.h"

namespace {

using ui::testing::UiFixture;

// A 200 by 100 button in the middle of a panel of depth 10, with one click entry that counts. The
// entry captures this, so a scene has to stay where it was constructed; the tests use it as a
// local and pass it by reference.
struct ClickScene : UiFixture {
    ClickScene() {
        panel = MakePanel("Panel_Shop", 10);
        buttonObject = MakeSprite("Button_OK", panel, {0, 0}, 200, 100);
        button = buttonObject->AddComponent<ui::Button>();
        button->onClick.push_back(ui::ClickEntry::Call([this] { ++clicks; }));
    }
    engine::Object* panel = nullptr;
    engine::Object* buttonObject = nullptr;
    ui::Button* button = nullptr;
    int clicks = 0;
};

TEST(Click, RunsTheClickListOnlyWhenTheButtonCanBeTouched) {
    struct Case {
        std::string name;
        std::function<void(ClickScene&)> setup;
        bool clicked;
        std::string logged;
    };
    // Positions are centres. The button covers y from -50 to 50, so the overlay at 400 with height
    // 200 (300 to 500) misses it, and the clip region at 500 (400 to 600) hides the part of the
    // full-screen overlay that would cover it. Panels at depth 20 and 5 lie above and below the
    // button's 10.
    const std::vector<Case> cases = {
        {"free", [](ClickScene&) {}, true, ""},
        {"full-screen overlay in a panel above",
         [](ClickScene& s) {
             engine::Object* cover = s.MakePanel("Panel_Cover", 20);
             s.MakeSprite("Block", cover, {0, 0}, 720, 1280);
         },
         false, "covered by 'UI Root/Panel_Cover/Block'"},
        {"overlay in a panel below",
         [](ClickScene& s) {
             engine::Object* under = s.MakePanel("Panel_Under", 5);
             s.MakeSprite("Block", under, {0, 0}, 720, 1280);
         },
         true, ""},
        {"overlay beside, not over it",
         [](ClickScene& s) {
             engine::Object* cover = s.MakePanel("Panel_Cover", 20);
             s.MakeSprite("Block", cover, {0, 400}, 720, 200);
         },
         true, ""},
        {"collider disabled", [](ClickScene& s) { s.button->SetColliderEnabled(false); }, false, "is disabled"},
        {"parent inactive", [](ClickScene& s) { s.panel->SetActive(false); }, false, "not there or not active"},
        {"overlay fully transparent through its panel",
         [](ClickScene& s) {
             engine::Object* cover = s.MakePanel("Panel_Cover", 20);
             cover->GetComponent<ui::Panel>()->SetAlpha(0.0f);
             s.MakeSprite("Block", cover, {0, 0}, 720, 1280);
         },
         true, ""},
        {"overlay clipped away where the button is",
         [](ClickScene& s) {
             engine::Object* cover = s.MakePanel("Panel_Cover", 20);
             auto* clip = cover->GetComponent<ui::Panel>();
             clip->SetClipping(ui::Clipping::SoftClip);
             clip->SetClipRegion({0, 500, 720, 200});
             s.MakeSprite("Block", cover, {0, 0}, 720, 1280);
         },
         true, ""},
    };
    for (const Case& c : cases) {
        // A fresh scene for each row, since the setups disable, hide or cover things and would
        // otherwise affect the rows after them.
        ClickScene scene;
        c.setup(scene);
        logging::Capture capture;
        EXPECT_EQ(ui::Click("UI Root/Panel_Shop/Button_OK"), c.clicked) << c.name;
        // The counter shows that a refused click did not run the list, beyond what the return
        // value says.
        EXPECT_EQ(scene.clicks, c.clicked ? 1 : 0) << c.name;
        if (!c.logged.empty()) {
            EXPECT_TRUE(capture.Contains(c.logged)) << c.name;
        }
    }
}

TEST(Click, ClippedButtonTakesNoTouchOutsideItsPanelRegion) {
    ClickScene scene;
    auto* clip = scene.panel->GetComponent<ui::Panel>();
    clip->SetClipping(ui::Clipping::SoftClip);
    // The region is a centre and a size, so it shows y from -200 to 200. Moved to 300, the button
    // spans 250 to 350 and lies wholly outside.
    clip->SetClipRegion({0, 0, 720, 400});
    scene.buttonObject->SetLocalPosition({0, 300, 0});  // scrolled out of the visible band
    EXPECT_FALSE(ui::Click("UI Root/Panel_Shop/Button_OK"));
    // The offset is added to the region's centre: the band now runs from 100 to 500 and contains
    // the button again.
    clip->SetClipOffset({0, 300});  // the band follows, as a scroll view moves it
    EXPECT_TRUE(ui::Click("UI Root/Panel_Shop/Button_OK"));
    EXPECT_EQ(scene.clicks, 1);
}

TEST(Click, HigherSortingOrderDrawsAboveGreaterDepth) {
    ClickScene scene;
    // By depth alone this panel would lie below the shop panel, 1 against 10; its sorting order of
    // 5 lifts it above.
    engine::Object* popup = scene.MakePanel("Panel_Popup", 1);
    auto* popupPanel = popup->GetComponent<ui::Panel>();
    popupPanel->SetOverrideSorting(true);
    popupPanel->SetSortingOrder(5);
    scene.MakeSprite("Block", popup, {0, 0}, 720, 1280);
    EXPECT_FALSE(ui::Click("UI Root/Panel_Shop/Button_OK"));
    // With equal sorting orders depth decides again, and the button is uncovered.
    popupPanel->SetSortingOrder(0);
    EXPECT_TRUE(ui::Click("UI Root/Panel_Shop/Button_OK"));

    // Drawing follows the same order: within a panel by widget depth.
    scene.MakeSprite("Low", scene.panel, {0, 0}, 10, 10, -3);
    const std::vector<ui::Widget*> order = ui::WidgetsInDrawOrder();
    std::vector<std::string> names;
    for (ui::Widget* widget : order) names.push_back(widget->GetObject()->name);
    // Back to front: the popup's panel has the lesser depth, so its widget comes first. Within the
    // shop panel, depth -3 puts "Low" before the button although it was created later.
    EXPECT_EQ(names, (std::vector<std::string>{"Block", "Low", "Button_OK"}));
}

// A component of the game whose methods a template binds by name.
class StageMap : public engine::Component, public ui::NamedMethods {
public:
    bool CallNamed(std::string_view method, const std::vector<ui::Argument>& arguments) override {
        // Name, argument count and type are all checked before std::get, which would throw on
        // another type. Returning false makes the click entry log that there is no such method.
        if (method != "OnMoveStage" || arguments.size() != 1 || !std::holds_alternative<int>(arguments[0])) return false;
        movedTo = std::get<int>(arguments[0]);
        return true;
    }
    int movedTo = 0;
};

TEST(Click, NamedEntryCallsTheTargetWithItsFixedArguments) {
    ClickScene scene;
    auto* map = scene.rootObject->AddComponent<StageMap>();
    scene.button->onClick.push_back(ui::ClickEntry::Named(map, "OnMoveStage", {ui::Argument(42)}));
    scene.button->onClick.push_back(ui::ClickEntry::Named(map, "NoSuchMethod"));
    logging::Capture capture;
    // The click still counts as done although its last entry names an unknown method; that entry
    // is only logged.
    EXPECT_TRUE(ui::Click("UI Root/Panel_Shop/Button_OK"));
    EXPECT_EQ(map->movedTo, 42);
    EXPECT_EQ(scene.clicks, 1);
    EXPECT_TRUE(capture.Contains("click entry 'NoSuchMethod': no such method"));
}

// The trigger and the button share one object, and both must react to the same touch: the trigger
// records events while the button changes the scale.
TEST(PointerInput, PressAndReleaseReachTheTouchedObjectAndAClickNeedsNoDrag) {
    UiFixture scene;
    engine::Object* field = scene.MakeSprite("PlayField", scene.rootObject, {0, 0}, 720, 1280);
    std::vector<std::string> events;
    auto* trigger = field->AddComponent<ui::EventTrigger>();
    trigger->onPress.push_back([&](bool pressed) { events.push_back(pressed ? "press" : "release"); });
    trigger->onClick.push_back([&] { events.push_back("click"); });
    auto* button = field->AddComponent<ui::Button>();
    button->pressScale = true;
    button->pressedScale = {0.5f, 0.5f, 1.0f};
    const engine::Vec3 restScale = field->LocalScale();

    // Frames 2 and 3 press and release on one spot, which makes a click. The second touch travels
    // 600 down the screen between frames 5 and 10, so it gives a press and a release but no click.
    input::ScriptedInput& script = scene.world.Script();
    script.Press(2, {360, 640});
    script.Release(3);
    script.Drag(5, 10, {360, 300}, {360, 900});
    scene.world.RunFrames(2);
    // Two frames reach the press on frame 2, before the release on frame 3. The pressed scale
    // multiplies the resting scale rather than replacing it.
    EXPECT_EQ(field->LocalScale(), Scale(restScale, {0.5f, 0.5f, 1.0f}));
    // Nine more frames take the run to frame 11, past the end of the drag on frame 10.
    scene.world.RunFrames(9);
    EXPECT_EQ(events, (std::vector<std::string>{"press", "release", "click", "press", "release"}));
    EXPECT_EQ(field->LocalScale(), restScale);
}

}  // namespace
