// What a draw listener is told: each call once, with the widget being drawn, the placeholder marked
// and calls made outside any widget told apart.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/testing/TestEngine.h"
#include "platform/render/SceneRenderer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UIRoot.h"
#include "tests/platform/render/RenderFixture.h"

namespace render {
namespace {

// Draws one frame of four widgets, then one sprite straight on the canvas, and checks what the
// draw listener was told. The listener asks the renderer which widget is being drawn while the
// call is under way, and stores the answer beside the call's own data as one record. The checks
// afterwards match records to widgets by pointer, so the widgets have to stay alive until the end
// of the test.
struct Heard {
    DrawCall::Kind kind;
    std::string name;
    Rect rect;
    bool missing;
    const ui::Widget* widget;
};

TEST(DrawListenerTest, TellsEveryCallOnceWithTheWidgetThatMadeIt) {
    engine::testing::TestEngine world;
    auto canvas = Canvas::OpenOffscreen();
    ASSERT_NE(canvas, nullptr);
    ASSERT_TRUE(canvas->UseCatalogue(testing::SharedCatalogue()));
    SceneRenderer renderer(*canvas, testing::SharedCatalogue());
    std::vector<Heard> heard;
    canvas->SetDrawListener([&](const DrawCall& call) {
        heard.push_back({call.kind, std::string(call.name), call.rect, call.missing, renderer.WidgetBeingDrawn()});
    });

    ui::Sprite* square = nullptr;
    ui::Sprite* unknown = nullptr;
    ui::Sprite* gauge = nullptr;
    ui::Label* label = nullptr;
    world.Build([&] {
        engine::Object* root = engine::CreateObject("UI Root");
        root->AddComponent<ui::UIRoot>();
        square = engine::CreateObject("Square", root)->AddComponent<ui::Sprite>();
        square->SetSpriteName("white");
        square->SetSize(100, 50);
        unknown = engine::CreateObject("Unknown", root)->AddComponent<ui::Sprite>();
        unknown->SetSpriteName("no such sprite");
        unknown->SetSize(20, 20);
        // A filled, sliced gauge draws itself through a second sprite call: still told once.
        gauge = engine::CreateObject("Gauge", root)->AddComponent<ui::Sprite>();
        gauge->SetSpriteName("gauge");
        gauge->SetType(ui::SpriteType::Sliced);
        gauge->SetFillAmount(0.5f);
        gauge->SetSize(200, 16);
        label = engine::CreateObject("Label", root)->AddComponent<ui::Label>();
        label->SetText("hello");
        label->SetFontSize(30);
    });
    renderer.DrawFrame();
    // Made after the frame, when no widget is being drawn. It has to stay the last call, because
    // the final check reads the back of the list.
    canvas->DrawSprite("white", {0, 0, 10, 10});

    // Four widgets and the direct call make five. It is an ASSERT because back() on an empty list
    // is undefined.
    ASSERT_EQ(heard.size(), 5u);
    const auto of = [&](const ui::Widget* widget) {
        int count = 0;
        for (const Heard& call : heard) count += call.widget == widget ? 1 : 0;
        return count;
    };
    for (const ui::Widget* widget : std::vector<const ui::Widget*>{square, unknown, gauge, label}) EXPECT_EQ(of(widget), 1);
    for (const Heard& call : heard) {
        if (call.widget == square) {
            EXPECT_EQ(call.name, "white");
            // A square 100 wide, centred on a screen 720 wide, starts at 360 - 50 = 310.
            EXPECT_NEAR(call.rect.x, 310.0f, 1e-3);
            EXPECT_NEAR(call.rect.width, 100.0f, 1e-3);
        }
        // The equality works both ways: the unknown sprite must be marked missing and the other
        // four calls must not. The next line pairs text with the label in the same way.
        EXPECT_EQ(call.missing, call.widget == unknown);
        EXPECT_EQ(call.kind == DrawCall::Kind::Text, call.widget == label);
    }
    EXPECT_EQ(heard.back().widget, nullptr) << "a call outside the tree walk has no widget";
}

}  // namespace
}  // namespace render
