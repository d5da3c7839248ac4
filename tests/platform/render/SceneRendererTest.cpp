// The object-tree walk: where widgets land, draw order with panel depth, alpha, nested clips,
// labels and sheet cells, checked on the pixels of an offscreen canvas.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/engine/Camera.h"
#include "platform/engine/Object.h"
#include "platform/engine/testing/TestEngine.h"
#include "platform/render/SceneRenderer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Texture.h"
#include "platform/ui/UIRoot.h"
#include "tests/platform/render/RenderFixture.h"

namespace render {
namespace {

using testing::Argb;
using testing::PixelAt;
using testing::SharedCatalogue;

// Builds small object trees in a test engine and checks where their widgets land, either as the
// rectangle that SceneRenderer::Place works out or as pixels of a drawn frame. Trees are made
// inside world.Build; Place then needs only the widget and a screen size, while the pixel tests
// draw a frame and capture the canvas. Positions under the UI root count from the screen's centre
// with y up, and canvas pixels from the top left with y down, so on the 720 x 1280 screen (x, y)
// lands at (360 + x, 640 - y).
constexpr engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr engine::Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr engine::Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};

// gtest makes a new fixture for each test, so no scene, canvas or renderer is carried from one
// test to the next.
class SceneRendererTest : public testing::SceneFixture {
protected:

    // A UI root: children are placed in design pixels from the screen's centre, y up.
    engine::Object* Root() {
        engine::Object* root = engine::CreateObject("UI Root");
        root->AddComponent<ui::UIRoot>();
        return root;
    }
    // The position is relative to the parent and marks the square's centre. The "white" sprite is
    // plain white, so the tint alone decides the pixel colour. A null parent leaves the square
    // outside any UI root, as the camera test needs.
    static ui::Sprite* Square(engine::Object* parent, float x, float y, float size, engine::Color colour, int depth = 0) {
        engine::Object* object = engine::CreateObject("Square", parent);
        object->SetLocalPosition({x, y, 0.0f});
        auto* sprite = object->AddComponent<ui::Sprite>();
        sprite->SetSpriteName("white");
        sprite->SetSize(size, size);
        sprite->SetColor(colour);
        sprite->SetDepth(depth);
        return sprite;
    }
    // Returns the object rather than the panel, so that widgets can be hung under it; a test that
    // needs clipping gets the panel back with GetComponent.
    static engine::Object* PanelObject(engine::Object* parent, int depth, float alpha = 1.0f) {
        engine::Object* object = engine::CreateObject("Panel", parent);
        auto* panel = object->AddComponent<ui::Panel>();
        panel->SetDepth(depth);
        panel->SetAlpha(alpha);
        return object;
    }
    // Captures once for many pixel checks, where the fixture's Drawn draws a new frame for every
    // pixel it is asked for.
    PixelPage Frame() {
        renderer->DrawFrame();
        return canvas->Capture().value_or(PixelPage{});
    }
};

// Alpha is not compared. The tolerance takes up rounding in blends: half of 255 is 127.5, which
// the tests write as 128.
void ExpectNear(const Argb& pixel, int r, int g, int b, int tolerance = 6) {
    EXPECT_NEAR(pixel.r, r, tolerance);
    EXPECT_NEAR(pixel.g, g, tolerance);
    EXPECT_NEAR(pixel.b, b, tolerance);
}

TEST_F(SceneRendererTest, PlacesWidgetsThroughTheUiRootWithTurnsAndMirrors) {
    struct Case {
        const char* what;
        engine::Vec2 position;
        float rotation;
        engine::Vec3 scale;
        engine::Vec2 pivot;
        // In canvas pixels and before any turn: the quarter turn row has the same rectangle as the
        // centred one, and the turn is reported apart from it.
        Rect rect;
        float drawnRotation;
        // Left-right is the only mirror a placement reports here, so a widget turned upside down
        // is expected as that mirror plus a half turn.
        bool flipX;
    };
    // Every widget is 100 x 50. Centred it starts at 360 - 50 = 310 and 640 - 25 = 615; moved by
    // (100, 200) it starts at 410 and, y being up, at 415. With a bottom-left pivot it grows right
    // and up from the centre, so it covers 360 to 460 across and 590 to 640 down.
    const Case cases[] = {
        {"centred", {0, 0}, 0, {1, 1, 1}, {0.5f, 0.5f}, {310, 615, 100, 50}, 0, false},
        {"up and right", {100, 200}, 0, {1, 1, 1}, {0.5f, 0.5f}, {410, 415, 100, 50}, 0, false},
        {"bottom-left pivot", {0, 0}, 0, {1, 1, 1}, {0.0f, 0.0f}, {360, 590, 100, 50}, 0, false},
        {"quarter turn", {0, 0}, 90, {1, 1, 1}, {0.5f, 0.5f}, {310, 615, 100, 50}, 90, false},
        {"doubled", {0, 0}, 0, {2, 2, 1}, {0.5f, 0.5f}, {260, 590, 200, 100}, 0, false},
        {"mirrored left-right", {0, 0}, 0, {-1, 1, 1}, {0.5f, 0.5f}, {310, 615, 100, 50}, 0, true},
        {"mirrored upside down", {0, 0}, 0, {1, -1, 1}, {0.5f, 0.5f}, {310, 615, 100, 50}, 180, true},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        ui::Sprite* sprite = nullptr;
        world.Build([&] {
            engine::Object* object = engine::CreateObject("Widget", Root());
            object->SetLocalPosition({row.position.x, row.position.y, 0});
            object->SetLocalRotation(row.rotation);
            object->SetLocalScale(row.scale);
            sprite = object->AddComponent<ui::Sprite>();
            sprite->SetSize(100, 50);
            sprite->SetPivot(row.pivot);
        });
        const Placement placement = SceneRenderer::Place(*sprite, 720, 1280);
        EXPECT_NEAR(placement.rect.x, row.rect.x, 1e-3);
        EXPECT_NEAR(placement.rect.y, row.rect.y, 1e-3);
        EXPECT_NEAR(placement.rect.width, row.rect.width, 1e-3);
        EXPECT_NEAR(placement.rect.height, row.rect.height, 1e-3);
        // Only the size of the turn is compared, since 180 and -180 degrees are the same turn.
        EXPECT_NEAR(std::abs(placement.rotation), row.drawnRotation, 1e-3);
        EXPECT_EQ(placement.flipX, row.flipX);
        // The widget's parent is this row's UI root. It is destroyed and a frame is run before the
        // next row builds a root of its own.
        engine::Destroy(sprite->GetObject()->Parent());
        world->RunFrames(1);
    }
}

TEST_F(SceneRendererTest, WorldObjectsOutsideTheUiRootGoThroughTheMainCamera) {
    ui::Sprite* sprite = nullptr;
    world.Build([&] {
        engine::Object* camera = engine::CreateObject("Main Camera");
        camera->tag = "MainCamera";
        camera->SetLocalPosition({100, -40, 0});
        // The size is half the height shown: 640 units over 1280 pixels.
        camera->AddComponent<engine::Camera>()->orthographicSize = 320.0f;  // two pixels a unit
        sprite = Square(nullptr, 110, -40, 20, kRed);
    });
    const Placement placement = SceneRenderer::Place(*sprite, 720, 1280);
    // The sprite is 10 units right of the camera, which is 20 pixels, and half its 40 pixel width
    // is taken off to reach the left edge.
    EXPECT_NEAR(placement.rect.x, 360 + 20 - 20, 1e-3);
    EXPECT_NEAR(placement.rect.y, 640 - 20, 1e-3);
    EXPECT_NEAR(placement.rect.width, 40, 1e-3);
}

TEST_F(SceneRendererTest, PanelDepthOrdersDrawingAndAlphaMultipliesOnce) {
    world.Build([&] {
        engine::Object* root = Root();
        // Made first but deeper: drawn on top of the later, shallower panel.
        Square(PanelObject(root, 2), -200, 300, 100, kRed);
        // On the canvas the red square covers 110 to 210 across and the green one 130 to 230.
        // Column 180 therefore tests the overlap and column 222 the green square alone.
        Square(PanelObject(root, 1), -180, 300, 100, kGreen);
        // A half-transparent panel over black, then a half-transparent widget inside it.
        Square(PanelObject(root, 3, 0.5f), 0, 0, 80, engine::Color::White());
        Square(PanelObject(root, 3, 0.5f), 200, 0, 80, {1, 1, 1, 0.5f});
        // The tint's own alpha counts once, not again on top of FinalAlpha.
        Square(root, 0, -300, 80, {1, 0, 0, 0.5f});
    });
    const PixelPage page = Frame();
    ExpectNear(PixelAt(page, 180, 340), 255, 0, 0);  // the overlap shows the deeper panel
    ExpectNear(PixelAt(page, 222, 340), 0, 255, 0);  // the shallower one where it stands alone
    ExpectNear(PixelAt(page, 360, 640), 128, 128, 128);
    // The panel's half times the widget's half leaves a quarter: 255 / 4 is about 64.
    ExpectNear(PixelAt(page, 560, 640), 64, 64, 64);
    // If the tint's alpha counted twice, red would be 64 here, far outside the tolerance.
    ExpectNear(PixelAt(page, 360, 940), 128, 0, 0);
}

TEST_F(SceneRendererTest, NestedClippingPanelsIntersectAndEndWithTheFrame) {
    world.Build([&] {
        engine::Object* root = Root();
        Square(root, -260, 0, 40, kBlue);  // outside every panel: never clipped
        engine::Object* outer = PanelObject(root, 1);
        outer->GetComponent<ui::Panel>()->SetClipping(ui::Clipping::SoftClip);
        // The region is a centre and a size, so it covers 310 to 410 across and 590 to 690 down on
        // the canvas.
        outer->GetComponent<ui::Panel>()->SetClipRegion({0, 0, 100, 100});
        Square(outer, 0, 0, 300, kRed);
        engine::Object* inner = PanelObject(outer, 2);
        inner->SetLocalPosition({50, 50, 0});
        inner->GetComponent<ui::Panel>()->SetClipping(ui::Clipping::SoftClip);
        // Relative to the inner panel, which sits at (50, 50): 360 to 460 across and 540 to 640
        // down. Both regions share only 360 to 410 by 590 to 640.
        inner->GetComponent<ui::Panel>()->SetClipRegion({0, 0, 100, 100});
        Square(inner, 0, 0, 300, kGreen);
    });
    const PixelPage page = Frame();
    ExpectNear(PixelAt(page, 330, 670), 255, 0, 0);  // the outer panel only
    ExpectNear(PixelAt(page, 385, 615), 0, 255, 0);  // inside both
    ExpectNear(PixelAt(page, 430, 560), 0, 0, 0);    // inside the inner region but outside the outer
    // Within the red square's own 210 to 510, so only the outer clip can make it black.
    ExpectNear(PixelAt(page, 250, 640), 0, 0, 0);
    ExpectNear(PixelAt(page, 100, 640), 0, 0, 255);
    // Each clip set during the walk has to be taken off again, or it would cut whatever is drawn
    // next.
    EXPECT_EQ(canvas->ClipDepth(), 0);
}

TEST_F(SceneRendererTest, LabelsDrawInsideTheirRectAlignedByPivotAndMeasuredByTheirFonts) {
    ui::Label* label = nullptr;
    ui::Label* scaled = nullptr;
    world.Build([&] {
        engine::Object* root = Root();
        engine::Object* object = engine::CreateObject("Label", root);
        label = object->AddComponent<ui::Label>();
        label->SetSize(400, 80);
        label->SetPivot({0.0f, 0.5f});  // left aligned, starting at the screen's centre
        label->SetFontSize(40);
        label->SetText("HELLO");
        engine::Object* doubled = engine::CreateObject("Doubled", root);
        doubled->SetLocalScale({2, 2, 1});
        doubled->SetLocalPosition({0, -400, 0});
        scaled = engine::CreateObject("Label", doubled)->AddComponent<ui::Label>();
        scaled->SetSize(100, 40);
        scaled->SetFontSize(20);
        scaled->SetText("x");
    });
    // The parent's scale of 2 doubles the font size of 20, although the label's own scale is
    // untouched.
    EXPECT_EQ(SceneRenderer::DrawnFontSize(*scaled, SceneRenderer::Place(*scaled, 720, 1280)), 40);

    const PixelPage page = Frame();
    int leftmost = page.width;
    int lit = 0;
    int litOutside = 0;
    // The scan reaches at least 40 pixels beyond the label's rectangle on every side, so that text
    // spilling over it is counted.
    for (int y = 560; y < 720; ++y) {
        for (int x = 300; x < 800 && x < page.width; ++x) {
            if (PixelAt(page, x, y).g < 128) continue;
            // The pivot at the left middle puts the 400 x 80 label at 360 to 760 across and 600 to
            // 680 down.
            const bool inside = x >= 360 && x < 760 && y >= 600 && y < 680;
            (inside ? lit : litOutside) += 1;
            if (inside) leftmost = std::min(leftmost, x);
        }
    }
    EXPECT_GT(lit, 100);
    EXPECT_EQ(litOutside, 0);
    // Centred text would start this far left only if it were more than 376 pixels wide.
    EXPECT_LT(leftmost, 372);

    TextStyle style;
    style.size = 40;
    EXPECT_FLOAT_EQ(ui::Label::MeasureText("HELLO", 40), static_cast<float>(canvas->MeasureText("HELLO", style).width));
    // While the renderer lives, labels measure with the canvas's fonts; destroying it must undo
    // that. This comes last because Frame needs the renderer.
    renderer.reset();
    EXPECT_FLOAT_EQ(ui::Label::MeasureText("HELLO", 40), 100.0f);  // the headless rule is back
}

TEST_F(SceneRendererTest, TexturesShowTheSheetCellTheirUvRectSelects) {
    const SheetInfo* sheet = SharedCatalogue().FindSheet("cells");
    ASSERT_NE(sheet, nullptr);
    world.Build([&] {
        engine::Object* object = engine::CreateObject("Cells", Root());
        auto* texture = object->AddComponent<ui::Texture>();
        texture->SetTextureName("cells");
        texture->SetSize(static_cast<float>(sheet->cellWidth), static_cast<float>(sheet->cellHeight));
        // Cell 2: the third cell of the top row (UVs count from the bottom left).
        const float width = 1.0f / static_cast<float>(sheet->columns);
        const float height = 1.0f / static_cast<float>(sheet->rows);
        // With 16 columns and 16 rows this is u 0.125 and v 0.9375. Were v counted from the top,
        // cell 242 in the bottom row would show instead, with a clearly different colour.
        texture->SetUvRect({2 * width, 1.0f - height, width, height});
    });
    const PixelPage& pixels = SharedCatalogue().SheetPixels("cells");
    // The middle of cell 2 in sheet pixels, 2 * 48 + 24 = 120 across and 16 down. The texture has
    // the size of one cell and is centred, so the screen's middle shows the same point.
    const Argb expected = PixelAt(pixels, 2 * sheet->cellWidth + sheet->cellWidth / 2, sheet->cellHeight / 2);
    ExpectNear(Drawn(360, 640), expected.r, expected.g, expected.b, 10);
}

}  // namespace
}  // namespace render
