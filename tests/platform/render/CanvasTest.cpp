/*
 * Draws at chosen places in a 720 by 1280 design, then reads single pixels back to check position,
 * colour, rotation, fill and clipping. Most tests share the fixture's canvas and go through Is,
 * which allows a small difference per channel and prints both colours on failure. Sample points
 * lie on either side of an expected edge, so a shape that is shifted, stretched or cut wrongly
 * changes at least one of them. Tests of refused calls capture the log first, then count its lines
 * to show that a repeated mistake is not logged again.
 */
#include "tests/support/TempPath.h"
// The offscreen canvas: needs no display, so these run on any build machine.

#include "platform/render/Canvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <filesystem>

#include "RenderFixture.h"
#include "platform/log/Log.h"

namespace render {
namespace {

using testing::Argb;
using testing::CanvasFixture;
using testing::Split;

// The tolerance applies to each channel separately and absorbs rounding in blending: with the
// default 6, an expected 64 accepts 58 to 70.
bool Near(Argb pixel, Argb expected, int tolerance = 6) {
    return std::abs(pixel.a - expected.a) <= tolerance && std::abs(pixel.r - expected.r) <= tolerance &&
           std::abs(pixel.g - expected.g) <= tolerance && std::abs(pixel.b - expected.b) <= tolerance;
}

::testing::AssertionResult Is(Argb pixel, Argb expected) {
    if (Near(pixel, expected)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel " << pixel.a << "," << pixel.r << "," << pixel.g << "," << pixel.b
                                         << " expected " << expected.a << "," << expected.r << "," << expected.g << ","
                                         << expected.b;
}

// Opaque black, the colour expected wherever nothing was drawn.
const Argb kBlack{255, 0, 0, 0};

TEST_F(CanvasFixture, DrawsASpriteAtItsRectInDesignPixels) {
    canvas->DrawSprite("square", {100, 200, 78, 78});
    // The rect starts at (100, 200), so canvas pixel (139, 250) shows the sprite's own pixel (39,
    // 50). Columns 99 and 179 lie just outside the span 100 to 177.
    Argb expected = Split(testing::SharedCatalogue().SpritePixel("square", 39, 50));
    EXPECT_TRUE(Is(Pixel(139, 250), expected));
    EXPECT_TRUE(Is(Pixel(99, 250), kBlack));
    EXPECT_TRUE(Is(Pixel(179, 250), kBlack));
}

TEST_F(CanvasFixture, TintAndAlphaMultiply) {
    SpriteStyle style;
    // Colour alpha and style alpha multiply: 0.5 * 0.5 leaves 0.25 of red, 255 * 0.25 = 64 over
    // black. The fill below has one factor of 0.5 and gives 128.
    style.colour = engine::Color(1.0f, 0.0f, 0.0f, 0.5f);
    style.alpha = 0.5f;  // a quarter of red over black in all
    canvas->DrawSprite("white", {0, 0, 100, 100}, style);
    EXPECT_TRUE(Is(Pixel(50, 50), {255, 64, 0, 0}));
    canvas->FillRect({200, 0, 50, 50}, engine::Color(0.0f, 1.0f, 0.0f, 1.0f), 0.5f);
    EXPECT_TRUE(Is(Pixel(225, 25), {255, 0, 128, 0}));
}

// Rotation is counter-clockwise like the game's transforms: the triangle kind drawn at 90 degrees
// has its solid corner at the top right.
TEST_F(CanvasFixture, RotationTurnsCounterClockwiseAboutTheCentre) {
    SpriteStyle turned;
    turned.rotation = 90.0f;
    canvas->DrawSprite("triangle", {300, 300, 78, 78}, turned);
    // The centre is (339, 339), so this point lies 27 right of it and 27 up. A clockwise turn
    // would have carried the solid corner to the bottom left instead, and this pixel would be
    // open.
    EXPECT_NE(Pixel(300 + 66, 300 + 12).r, 0) << "solid corner moved to the top right";
    EXPECT_TRUE(Is(Pixel(300 + 66, 300 + 66), kBlack)) << "bottom right is open after the turn";
    EXPECT_TRUE(Is(Pixel(300 + 12, 300 + 12), kBlack));
}

TEST_F(CanvasFixture, SlicedSpritesKeepTheirCornersAndFilledSpritesShowTheirShare) {
    SpriteStyle sliced;
    sliced.mode = SpriteMode::Sliced;
    canvas->DrawSprite("button", {100, 100, 500, 120}, sliced);
    // Rounded corners stay round at any size, the middle is the button's face.
    EXPECT_TRUE(Is(Pixel(103, 103), kBlack));
    // The mirror of the left corner: the button ends at column 599, and 596 is three pixels in, as
    // 103 is from the left.
    EXPECT_TRUE(Is(Pixel(596, 103), kBlack));
    EXPECT_GT(Pixel(350, 150).g, 150);
    EXPECT_GT(Pixel(110, 160).g, 100);

    SpriteStyle filled;
    filled.mode = SpriteMode::Filled;
    // Half of the 200 pixel width is columns 0 to 99, so 50 is filled and 150 is not.
    filled.fillAmount = 0.5f;
    canvas->DrawSprite("white", {0, 400, 200, 40}, filled);
    EXPECT_TRUE(Is(Pixel(50, 420), {255, 255, 255, 255}));
    EXPECT_TRUE(Is(Pixel(150, 420), kBlack));
    // The rect spans rows 400 to 599. Growing from the bottom, half of it covers 500 to 599, which
    // leaves row 450 empty.
    filled.fillDirection = FillDirection::Vertical;
    canvas->DrawSprite("white", {300, 400, 40, 200}, filled);
    EXPECT_TRUE(Is(Pixel(320, 450), kBlack)) << "vertical fill grows from the bottom";
    EXPECT_TRUE(Is(Pixel(320, 550), {255, 255, 255, 255}));

    // A sliced gauge cut at 50 % keeps its rounded left end instead of squeezing it.
    canvas->DrawSprite("gauge", {0, 700, 400, 24}, filled = {.mode = SpriteMode::Filled, .fillAmount = 0.5f});
    // The gauge is 400 wide, so the cut falls at column 200: 100 shows and 300 does not. The style
    // assigned inside the call replaces the whole struct, which also puts the vertical direction
    // back to its default.
    EXPECT_TRUE(Is(Pixel(3, 703), kBlack));
    EXPECT_GT(Pixel(100, 712).r, 200);
    EXPECT_GT(Pixel(20, 705).r, 150) << "the round end keeps its radius, not stretched";
    EXPECT_TRUE(Is(Pixel(300, 712), kBlack));
    // Filled drawing must leave the clip stack as it found it, or later draws would be cut.
    EXPECT_EQ(canvas->ClipDepth(), 0);
}

TEST_F(CanvasFixture, UnknownSpriteIsAMagentaBoxLoggedOnce) {
    logging::Capture log;
    canvas->DrawSprite("no_such_sprite", {10, 10, 40, 40});
    canvas->DrawSprite("no_such_sprite", {60, 10, 40, 40});
    EXPECT_TRUE(Is(Pixel(30, 30), {255, 255, 0, 255}));
    EXPECT_TRUE(Is(Pixel(80, 30), {255, 255, 0, 255}));
    // Both draws show the box, but the second adds no line, so a missing sprite drawn in every
    // frame doesn't flood the log.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("no_such_sprite"));
}

TEST_F(CanvasFixture, TextureCellsDrawTheirCellAndRefuseOthersOnce) {
    logging::Capture log;
    canvas->DrawTextureCell("cells", testing::kTestSheetLastCell, {0, 0, 96, 64});
    Argb lastCell = Pixel(48, 32);
    EXPECT_GT(lastCell.r, 150) << "the last cell is light grey";
    // Red and blue close together mean grey rather than a tinted cell.
    EXPECT_LE(std::abs(lastCell.r - lastCell.b), 20);
    // The good cell covered this same rect, so it is wiped first; black afterwards proves that the
    // refused calls drew nothing.
    canvas->Clear(engine::Color::Black());
    for (int repeat = 0; repeat < 3; ++repeat) {
        canvas->DrawTextureCell("cells", 256, {0, 0, 96, 64});
        canvas->DrawTextureCell("cells", -1, {0, 0, 96, 64});
        canvas->DrawTextureCell("no_sheet", 0, {0, 0, 96, 64});
    }
    EXPECT_TRUE(Is(Pixel(48, 32), kBlack));
    // Nine refused calls, but three distinct mistakes: cell 256, cell -1 and the unknown sheet.
    // Each is logged on its first occurrence.
    EXPECT_EQ(log.Lines().size(), 3u);
}

TEST_F(CanvasFixture, ClipsNestAndPopBack) {
    canvas->PushClip({0, 0, 200, 200});
    canvas->PushClip({100, 100, 300, 300});  // in force: 100..200 both ways
    canvas->FillRect({0, 0, 720, 1280}, engine::Color::White());
    EXPECT_TRUE(Is(Pixel(150, 150), {255, 255, 255, 255}));
    EXPECT_TRUE(Is(Pixel(250, 250), kBlack));
    EXPECT_TRUE(Is(Pixel(50, 50), kBlack));
    // An empty overlap must stay an empty clip. Taken as no clip at all, it would let the red fill
    // cover the canvas, and (150, 150) would not stay white.
    canvas->PushClip({500, 500, 10, 10});  // outside the clip in force: nothing at all
    canvas->FillRect({0, 0, 720, 1280}, engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_TRUE(Is(Pixel(150, 150), {255, 255, 255, 255}));
    canvas->PopClip();
    canvas->PopClip();
    // Two pops leave the first clip in force, 0 to 200 both ways. Blue now reaches (50, 50), which
    // the second clip had kept black, and still not (250, 250).
    canvas->FillRect({0, 0, 720, 1280}, engine::Color(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_TRUE(Is(Pixel(50, 50), {255, 0, 0, 255}));
    EXPECT_TRUE(Is(Pixel(250, 250), kBlack));
    canvas->PopClip();
    EXPECT_EQ(canvas->ClipDepth(), 0);

    logging::Capture log;
    // A pop with nothing pushed is logged and otherwise ignored: the fill after it still reaches
    // the far corner of the canvas.
    canvas->PopClip();
    EXPECT_EQ(log.Lines().size(), 1u);
    canvas->FillRect({0, 0, 720, 1280}, engine::Color::White());
    EXPECT_TRUE(Is(Pixel(700, 1200), {255, 255, 255, 255}));
}

TEST_F(CanvasFixture, ScreenshotRoundTripsThroughPng) {
    canvas->Clear(engine::Color(0.0f, 0.0f, 0.5f, 1.0f));
    canvas->DrawSprite("white", {0, 0, 100, 100}, {.colour = engine::Color(1.0f, 0.5f, 0.0f, 1.0f)});
    canvas->DrawSprite("square", {200, 200, 78, 78});
    canvas->DrawText("Stage 12", {0, 600, 720, 80}, {.size = 48});
    std::string path = testsupport::UniqueTempPath("qelvo_render_screenshot.png").string();
    ASSERT_TRUE(canvas->SaveScreenshot(path));

    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // A loaded PNG may come in another pixel layout. Converting makes a new surface of 32-bit ARGB
    // pixels, the layout the reader below assumes, so the loaded one can be freed at once.
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->w, 720);
    EXPECT_EQ(image->h, 1280);
    auto at = [image](int x, int y) {
        // The pitch is a row's length in bytes and may include padding, so the row is found by
        // bytes before indexing whole pixels.
        return Split(reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(image->pixels) + y * image->pitch)[x]);
    };
    EXPECT_TRUE(Is(at(50, 50), {255, 255, 128, 0}));
    // Only the clear touched this pixel: half of full blue is 128.
    EXPECT_TRUE(Is(at(500, 50), {255, 0, 0, 128}));
    EXPECT_TRUE(Is(at(239, 250), Split(testing::SharedCatalogue().SpritePixel("square", 39, 50))));
    int white = 0;
    // Row 640 is the middle of the label's box, 600 to 679. The background has no red and blue of
    // 128, so only light text pixels are counted.
    for (int x = 0; x < 720; ++x) white += at(x, 640).r > 200 && at(x, 640).b > 200 ? 1 : 0;
    EXPECT_GT(white, 20) << "the label's strokes cross its middle line";
    SDL_FreeSurface(image);
    std::filesystem::remove(path);

    logging::Capture log;
    // A failed save returns false and logs one line, so the caller can carry on.
    EXPECT_FALSE(canvas->SaveScreenshot("/no/such/folder/shot.png"));
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(CanvasWindowTest, WindowOnTheDummyDriverDrawsInDesignPixels) {
    // SDL reads this variable when its video part starts, so it must be set before the window is
    // opened.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto canvas = Canvas::OpenWindow();
    if (canvas == nullptr) GTEST_SKIP() << "no dummy video driver";
    ASSERT_TRUE(canvas->IsWindow());
    canvas->Clear(engine::Color::Black());
    canvas->FillRect({0, 0, 360, 1280}, engine::Color::White());  // the left half of the design
    auto page = canvas->Capture();
    ASSERT_TRUE(page.has_value());
    // The window may be smaller or larger than the design, so only its proportions are checked.
    // The samples below are taken at a quarter and three quarters of the real width, either side
    // of the design's column 360.
    EXPECT_NEAR(static_cast<float>(page->width) / page->height, 720.0f / 1280.0f, 0.01f);
    EXPECT_EQ(testing::PixelAt(*page, page->width / 4, page->height / 2).r, 255);
    EXPECT_EQ(testing::PixelAt(*page, page->width * 3 / 4, page->height / 2).r, 0);
    canvas->Present();
}

TEST(CanvasOffscreenTest, RefusesNonsenseSizes) {
    logging::Capture log;
    // A zero width and an excessive height are each refused with null and one log line, not
    // clamped to a usable size.
    EXPECT_EQ(Canvas::OpenOffscreen(0, 1280), nullptr);
    EXPECT_EQ(Canvas::OpenOffscreen(720, 100000), nullptr);
    EXPECT_EQ(log.Lines().size(), 2u);
}

}  // namespace
}  // namespace render
