// A sliced sprite drawn at a size and place off the whole pixels, as a scaled popup's buttons are:
// its nine pieces must meet without a thin line of the background between them.

#include "RenderFixture.h"
#include "platform/render/Canvas.h"

namespace render {
namespace {

using namespace render::testing;

TEST_F(CanvasFixture, SlicedPiecesMeetWithoutASeamAtFractionalPlaces) {
    SpriteStyle sliced;
    sliced.mode = SpriteMode::Sliced;
    for (const float fraction : {0.25f, 0.5f, 0.75f}) {
        canvas->Clear(engine::Color::Black());
        // Its borders scaled down too, as under a scaled card.
        canvas->DrawSprite("button", {100.0f + fraction, 100.0f + fraction, 40.0f + fraction, 40.0f + fraction}, sliced);
        auto page = canvas->Capture();
        ASSERT_TRUE(page.has_value());
        // Across the middle row and down the middle column every pixel is the button's face.
        int seams = 0;
        for (int at = 106; at < 136; ++at) {
            if (PixelAt(*page, at, 120).g < 150) ++seams;
            if (PixelAt(*page, 120, at).g < 150) ++seams;
        }
        EXPECT_EQ(seams, 0) << "at a fraction " << fraction;
    }
}

}  // namespace
}  // namespace render
