// The contact sheet of a catalogue: every sprite on the grid, then the chosen cells of its sheets.

#include "platform/render/CatalogueSheet.h"

#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/log/Log.h"

namespace render {
namespace {

using testing::PixelAt;
using testing::SharedCatalogue;

TEST(CatalogueSheetTest, DrawsTheSpritesThenTheChosenCellsInOrder) {
    const SpriteCatalogue& catalogue = SharedCatalogue();
    CatalogueSheetLayout layout;
    layout.sheetCells.push_back({"cells", {testing::kTestSheetLastCell, 3}});
    // One row of sprites, then a strip of one row of 32-pixel cells with its gaps.
    ASSERT_EQ(CatalogueSheetHeight(catalogue, layout), 60 + 12 + 38 + 6);
    auto canvas = Canvas::OpenOffscreen(layout.columns * layout.cell, CatalogueSheetHeight(catalogue, layout));
    ASSERT_NE(canvas, nullptr);
    ASSERT_TRUE(canvas->UseCatalogue(catalogue));
    logging::Capture log;
    DrawCatalogueSheet(*canvas, catalogue, layout);
    EXPECT_TRUE(log.Lines().empty());
    auto page = canvas->Capture();
    ASSERT_TRUE(page.has_value());
    // "square" is the second sprite of the table: the middle of the second grid cell.
    EXPECT_EQ(PixelAt(*page, 90, 30).a, 255);
    EXPECT_GT(PixelAt(*page, 90, 30).g, PixelAt(*page, 90, 30).r);
    const auto colourOf = [](int cell) {
        const Rgba colour = testing::TestCellColour(cell);
        return static_cast<int>(colour.r * 255.0f + 0.5f);
    };
    EXPECT_NEAR(PixelAt(*page, 6 + 24, 72 + 16).r, colourOf(testing::kTestSheetLastCell), 2);
    EXPECT_NEAR(PixelAt(*page, 6 + 54 + 24, 72 + 16).r, colourOf(3), 2);
}

TEST(CatalogueSheetTest, AMissingSheetIsLoggedAndTakesNoRoom) {
    const SpriteCatalogue& catalogue = SharedCatalogue();
    CatalogueSheetLayout layout;
    const int plain = CatalogueSheetHeight(catalogue, layout);
    layout.sheetCells.push_back({"no_sheet", {0, 1}});
    EXPECT_EQ(CatalogueSheetHeight(catalogue, layout), plain);
    auto canvas = Canvas::OpenOffscreen(layout.columns * layout.cell, plain);
    ASSERT_NE(canvas, nullptr);
    ASSERT_TRUE(canvas->UseCatalogue(catalogue));
    logging::Capture log;
    DrawCatalogueSheet(*canvas, catalogue, layout);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("no_sheet"));
}

}  // namespace
}  // namespace render
