// The contact sheet of the game's art; set QELVO_SPRITE_SHEET=path.png to keep the picture
// (docs/sprites.png is made so).

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/log/Log.h"
#include "platform/render/Canvas.h"
#include "platform/render/CatalogueSheet.h"
#include "tests/ui/GameArtFixture.h"

namespace art {
namespace {

using namespace render;

TEST(GameArtSheetTest, DrawsEverySpriteWithoutMagenta) {
    const SpriteCatalogue& catalogue = GameCatalogue();
    const CatalogueSheetLayout layout = GameArtSheetLayout();
    auto canvas = Canvas::OpenOffscreen(layout.columns * layout.cell, CatalogueSheetHeight(catalogue, layout));
    ASSERT_NE(canvas, nullptr);
    ASSERT_TRUE(canvas->UseCatalogue(catalogue));
    logging::Capture log;
    DrawCatalogueSheet(*canvas, catalogue, layout);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
    auto page = canvas->Capture();
    ASSERT_TRUE(page.has_value());
    if (const char* path = std::getenv("QELVO_SPRITE_SHEET")) {
        EXPECT_TRUE(canvas->SaveScreenshot(path));
    }
}

}  // namespace
}  // namespace art
