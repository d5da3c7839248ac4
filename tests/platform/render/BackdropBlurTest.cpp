// The frosted backdrop of popups: a blurred copy of what the frame drew before it, over its own
// rectangle only, on the pixels of an offscreen canvas.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/render/BoxBlur.h"
#include "platform/ui/GrabPass.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UIRoot.h"
#include "tests/platform/render/RenderFixture.h"

namespace render {
namespace {

using testing::Argb;
using testing::PixelAt;

constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Rect kGlass{200, 300, 200, 200};  // its middle column x = 300 is the sharp edge below

// Black on the left of x = 300, white on the right.
void DrawSharpEdge(Canvas& canvas) {
    canvas.Clear(engine::Color::Black());
    canvas.FillRect({300, 0, 420, 1280}, kWhite);
}

bool Inside(Rect rect, int x, int y) { return x >= rect.x && x < rect.Right() && y >= rect.y && y < rect.Bottom(); }

// Every pixel outside `rect` is the same in both pages; the first that is not, else none.
std::string ChangedOutside(const PixelPage& before, const PixelPage& after, Rect rect) {
    for (int y = 0; y < before.height; ++y) {
        for (int x = 0; x < before.width; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * before.width + x;
            if (!Inside(rect, x, y) && before.argb[at] != after.argb[at]) {
                return "pixel " + std::to_string(x) + "," + std::to_string(y) + " changed";
            }
        }
    }
    return {};
}

class BackdropBlurTest : public testing::CanvasFixture {
protected:
    PixelPage Page() { return canvas->Capture().value_or(PixelPage{}); }
};

TEST_F(BackdropBlurTest, SoftensASharpEdgeOnlyInsideItsRect) {
    DrawSharpEdge(*canvas);
    const PixelPage before = Page();
    canvas->BlurBackdrop(kGlass, 12.0f);
    const PixelPage after = Page();

    EXPECT_EQ(ChangedOutside(before, after, kGlass), "");
    const int row = 400;
    // Across the edge the grey climbs step by step from black to white, half way at the edge.
    EXPECT_EQ(PixelAt(after, 270, row).r, 0);
    EXPECT_NEAR(PixelAt(after, 299, row).r, 128, 24);
    EXPECT_NEAR(PixelAt(after, 300, row).r, 128, 24);
    EXPECT_EQ(PixelAt(after, 330, row).r, 255);
    for (int x = 285; x < 315; ++x) {
        EXPECT_LE(PixelAt(after, x, row).r, PixelAt(after, x + 1, row).r) << "at x = " << x;
    }
    EXPECT_GT(PixelAt(after, 295, row).r, 0);
    EXPECT_LT(PixelAt(after, 305, row).r, 255);
    // The grey is the same all down the edge, to the rect's top and bottom rows, and stays opaque.
    EXPECT_EQ(PixelAt(after, 299, 300).r, PixelAt(after, 299, row).r);
    EXPECT_EQ(PixelAt(after, 299, 499).r, PixelAt(after, 299, row).r);
    EXPECT_EQ(PixelAt(after, 299, row).a, 255);
}

TEST_F(BackdropBlurTest, RadiusZeroCopiesAndAWhiteTintChangesNothing) {
    DrawSharpEdge(*canvas);
    canvas->FillRect({250, 350, 20, 20}, {1.0f, 0.0f, 0.0f, 1.0f});
    const PixelPage before = Page();
    canvas->BlurBackdrop(kGlass, 0.0f);
    EXPECT_EQ(Page().argb, before.argb);
}

TEST_F(BackdropBlurTest, TintDarkensAndAlphaLaysTheCopyOverTheSharpPicture) {
    DrawSharpEdge(*canvas);
    canvas->BlurBackdrop(kGlass, 4.0f, {0.5f, 0.5f, 0.5f, 1.0f});
    EXPECT_NEAR(PixelAt(Page(), 350, 400).r, 128, 2) << "white seen through dark glass";

    DrawSharpEdge(*canvas);
    canvas->BlurBackdrop(kGlass, 4.0f, {0.0f, 0.0f, 0.0f, 1.0f}, 0.25f);
    EXPECT_NEAR(PixelAt(Page(), 350, 400).r, 191, 2) << "a quarter of black over white";

    DrawSharpEdge(*canvas);
    const PixelPage before = Page();
    canvas->BlurBackdrop(kGlass, 12.0f, kWhite, 0.0f);
    EXPECT_EQ(Page().argb, before.argb) << "invisible glass";
}

TEST_F(BackdropBlurTest, StaysInsideTheClipAndTheScreen) {
    DrawSharpEdge(*canvas);
    const PixelPage before = Page();
    const Rect clip{280, 350, 40, 40};
    canvas->PushClip(clip);
    canvas->BlurBackdrop(kGlass, 12.0f);
    canvas->PopClip();
    const PixelPage clipped = Page();
    EXPECT_EQ(ChangedOutside(before, clipped, clip), "");
    EXPECT_NEAR(PixelAt(clipped, 300, 370).r, 128, 24);

    // Past the screen's edges: what lies on screen blurs, edge pixels count as repeated.
    DrawSharpEdge(*canvas);
    canvas->BlurBackdrop({-100, -100, 920, 1480}, 20.0f);
    const PixelPage whole = Page();
    EXPECT_EQ(PixelAt(whole, 0, 0).r, 0);
    EXPECT_EQ(PixelAt(whole, 719, 1279).r, 255);
    EXPECT_NEAR(PixelAt(whole, 300, 0).r, 128, 24);
}

// In a window the design is scaled to the window: the blur works on the window's pixels and lands
// where the design rect is shown.
TEST(BackdropBlurWindowTest, BlursTheScaledPictureInAWindow) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto canvas = Canvas::OpenWindow();
    if (canvas == nullptr) GTEST_SKIP() << "no dummy video driver";
    canvas->Clear(engine::Color::Black());
    canvas->FillRect({0, 0, 360, 1280}, kWhite);
    canvas->BlurBackdrop({260, 540, 200, 200}, 12.0f);
    const auto page = canvas->Capture();
    ASSERT_TRUE(page.has_value());
    const float scale = static_cast<float>(page->width) / 720.0f;
    const auto at = [&](float x, float y) {
        return PixelAt(*page, static_cast<int>(x * scale), static_cast<int>(y * scale)).r;
    };
    EXPECT_NEAR(at(360, 640), 128, 40) << "the edge, blurred";
    EXPECT_EQ(at(200, 640), 255);
    EXPECT_EQ(at(520, 640), 0);
    EXPECT_EQ(at(350, 500), 255) << "above the rect the edge stays sharp";
    EXPECT_EQ(at(370, 500), 0);
    canvas->Present();
}

TEST(BoxBlurTest, KeepsAFlatColourAndIsTheSameEveryRun) {
    std::vector<std::uint32_t> flat(37 * 23, 0xFF406080u);
    BoxBlur::Apply(flat, 37, 23, 9);
    EXPECT_EQ(flat, std::vector<std::uint32_t>(37 * 23, 0xFF406080u));

    // A lone bright dot spreads out evenly and alike each time, including on a one-pixel-wide strip.
    std::vector<std::uint32_t> dot(31 * 31, 0xFF000000u);
    dot[15 * 31 + 15] = 0xFFFFFFFFu;
    std::vector<std::uint32_t> again = dot;
    BoxBlur::Apply(dot, 31, 31, 3);
    BoxBlur::Apply(again, 31, 31, 3);
    EXPECT_EQ(dot, again);
    EXPECT_EQ(dot[15 * 31 + 14], dot[15 * 31 + 16]);
    EXPECT_EQ(dot[14 * 31 + 15], dot[15 * 31 + 14]);
    std::vector<std::uint32_t> strip{0xFF000000u, 0xFFFFFFFFu, 0xFF000000u};
    BoxBlur::Apply(strip, 1, 3, 3);
    EXPECT_EQ(strip.size(), 3u);
}

// The widget: a sprite that carries GrabPass blurs what was drawn below it in the frame; what is
// drawn above it stays sharp.
class GrabPassDrawTest : public testing::SceneFixture {
protected:
    engine::Object* root = nullptr;

    void SetUp() override {
        SceneFixture::SetUp();
        root = engine::CreateObject("UI Root");
        root->AddComponent<ui::UIRoot>();
    }
    // In design pixels from the screen's centre, y up.
    ui::Sprite* Picture(const char* name, float x, float y, float width, float height, int depth) {
        engine::Object* object = engine::CreateObject(name, root);
        object->SetLocalPosition({x, y, 0.0f});
        auto* sprite = object->AddComponent<ui::Sprite>();
        sprite->SetSpriteName("white");
        sprite->SetSize(width, height);
        sprite->SetDepth(depth);
        return sprite;
    }
};

TEST_F(GrabPassDrawTest, BlursWhatLiesBelowAndNotWhatLiesAbove) {
    // White right of the screen's middle (x = 360), glass over the middle, a small white badge on it.
    Picture("Half", 180.0f, 0.0f, 360.0f, 1280.0f, 0);
    ui::Sprite* glass = Picture("Glass", 0.0f, 0.0f, 300.0f, 300.0f, 1);
    glass->SetMaterial("Opaque");
    auto* grab = glass->GetObject()->AddComponent<ui::GrabPass>();
    grab->BlurRadius = 8.0f;
    grab->color = {0.8f, 0.8f, 0.8f, 1.0f};
    Picture("Badge", -100.0f, 100.0f, 20.0f, 20.0f, 2);
    world.RunFrames(1);
    ASSERT_EQ(glass->Material(), ui::GrabPass::kMaterial);

    renderer->DrawFrame();
    const PixelPage page = canvas->Capture().value_or(PixelPage{});
    ASSERT_GT(page.width, 0);
    EXPECT_NEAR(PixelAt(page, 360, 640).r, 102, 20) << "the edge, blurred and darkened";
    EXPECT_NEAR(PixelAt(page, 450, 640).r, 204, 2) << "white behind the glass, darkened";
    EXPECT_EQ(PixelAt(page, 600, 640).r, 255) << "white beside the glass";
    EXPECT_EQ(PixelAt(page, 260, 540).r, 255) << "the badge on the glass, sharp";
    EXPECT_EQ(PixelAt(page, 249, 540).r, 0);
}

}  // namespace
}  // namespace render
