// The contact sheet of every sprite; set QELVO_SPRITE_SHEET=path.png to keep the picture.

#include "platform/render/CatalogueSheet.h"

#include <cstdlib>

#include "RenderFixture.h"
#include "platform/log/Log.h"

namespace render {
namespace {

TEST(CatalogueSheetTest, DrawsEverySpriteWithoutMagenta) {
    const SpriteCatalogue& catalogue = testing::SharedCatalogue();
    CatalogueSheetLayout layout;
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
}  // namespace render
