// The catalogue paints whatever table it is given: packing, table order and the rows it refuses.

#include "platform/render/SpriteCatalogue.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "RenderFixture.h"
#include "platform/log/Log.h"

namespace render {
namespace {

using testing::SharedCatalogue;
using testing::Split;

// Builds catalogues from recipe tables and checks which rows are kept, where they are packed and
// what their pixels are. Tests of the ordinary layout read the shared catalogue; those that need
// refused or oversized rows build a table and a catalogue of their own. Flat supplies one-colour
// rows for those tables: its rectangle reaches a pixel past the picture on each side, so the edge
// pixels get the full colour too, and the painter keeps its own copy of the colour because it runs
// after Flat has returned.
SpriteRecipe Flat(std::string name, int width, int height, std::uint32_t colour) {
    return {std::move(name), width, height, {}, [colour](Image& image) {
                ShapePainter(image).Fill(shapes::RoundedRect(-1, -1, 1.0f * image.Width() + 2, 1.0f * image.Height() + 2, 0),
                                         Paint::Flat(Hex(colour)));
            }};
}

TEST(SpriteCatalogueTest, PacksEveryRowInTableOrderWithoutOverlap) {
    const SpriteCatalogue& catalogue = SharedCatalogue();
    // A second copy of the table that the shared catalogue was built from, to compare row by row.
    const SpriteRecipes table = testing::TestArt();
    // Has to hold before the loop, which indexes Names() by table row.
    ASSERT_EQ(catalogue.Names().size(), table.sprites.size());
    std::set<std::tuple<int, int, int>> corners;
    for (std::size_t row = 0; row < table.sprites.size(); ++row) {
        const SpriteRecipe& recipe = table.sprites[row];
        EXPECT_EQ(catalogue.Names()[row], recipe.name);
        const SpriteInfo* info = catalogue.Find(recipe.name);
        ASSERT_NE(info, nullptr) << recipe.name;
        EXPECT_EQ(info->width, recipe.width) << recipe.name;
        EXPECT_EQ(info->height, recipe.height) << recipe.name;
        EXPECT_EQ(info->border.left, recipe.border.left) << recipe.name;
        EXPECT_LE(info->x + info->width, SpriteCatalogue::kPageSize) << recipe.name;
        EXPECT_LE(info->y + info->height, SpriteCatalogue::kPageSize) << recipe.name;
        // The insert fails if an earlier sprite already has the same corner on the same page.
        EXPECT_TRUE(corners.emplace(info->page, info->x, info->y).second) << recipe.name;
    }
    EXPECT_EQ(catalogue.Find("no_such_sprite"), nullptr);
    // The sprite is 78 wide, so column 78 is the first one past it and must read as 0, whatever
    // lies there on the page.
    EXPECT_EQ(catalogue.SpritePixel("square", 78, 0), 0u) << "outside the sprite";
    EXPECT_EQ(Split(catalogue.SpritePixel("square", 39, 39)).a, 255);
}

// A row the pages cannot hold, a row of no size and a repeated name are each logged and left out;
// the first row of a name keeps its picture.
TEST(SpriteCatalogueTest, RefusesBadAndRepeatedRowsWithALogLine) {
    SpriteRecipes table;
    // A sprite exactly as wide as the page already counts as too large. The row "after" shows that
    // a refusal does not end the table.
    table.sprites = {Flat("kept", 10, 10, 0x00FF00), Flat("kept", 10, 10, 0xFF0000), Flat("empty", 0, 10, 0xFFFFFF),
                     Flat("huge", SpriteCatalogue::kPageSize, 10, 0xFFFFFF), Flat("after", 4, 4, 0x0000FF)};
    auto cell = [](Image&, int) {};
    table.sheets = {{"sheet", 2, 2, 8, 8, cell}, {"sheet", 4, 4, 8, 8, cell}, {"no_columns", 0, 2, 8, 8, cell},
                    {"negative", 2, 2, -8, 8, cell}};
    // Starts before the catalogue is built, because the constructor is what logs the refused rows.
    logging::Capture log;
    SpriteCatalogue catalogue(table);
    // Three sprites (the second "kept", "empty" and "huge") and three sheets (the second "sheet",
    // "no_columns" and "negative").
    EXPECT_EQ(log.Lines().size(), 6u);
    EXPECT_EQ(catalogue.Names(), (std::vector<std::string>{"kept", "after"}));
    EXPECT_EQ(Split(catalogue.SpritePixel("kept", 5, 5)).g, 255);
    EXPECT_EQ(Split(catalogue.SpritePixel("after", 2, 2)).b, 255);
    EXPECT_EQ(catalogue.SheetNames(), (std::vector<std::string>{"sheet"}));
    // The first "sheet" row has 2 x 2 cells; the repeated one would give 16.
    EXPECT_EQ(catalogue.FindSheet("sheet")->CellCount(), 4);
    EXPECT_EQ(catalogue.FindSheet("negative"), nullptr);
}

TEST(SpriteCatalogueTest, RowsAPageCannotTakeGoOnTheNextPage) {
    SpriteRecipes table;
    // Side by side or stacked, the two large squares need 2200 pixels, so the test relies on a
    // page size above 1100 and below that. The small one must not open a third page.
    table.sprites = {Flat("first", 1100, 1100, 0xFF0000), Flat("second", 1100, 1100, 0x00FF00), Flat("small", 8, 8, 0x0000FF)};
    SpriteCatalogue catalogue(table);
    ASSERT_EQ(catalogue.PageCount(), 2);
    EXPECT_NE(catalogue.Find("first")->page, catalogue.Find("second")->page);
    // The far corner shows that the sprite was painted whole on its own page.
    EXPECT_EQ(Split(catalogue.SpritePixel("second", 1099, 1099)).g, 255);
    EXPECT_EQ(Split(catalogue.SpritePixel("small", 4, 4)).b, 255);
}

TEST(SpriteCatalogueTest, SheetCellsLieRowByRowFromTheTopLeft) {
    const SpriteCatalogue& catalogue = SharedCatalogue();
    const SheetInfo* sheet = catalogue.FindSheet("cells");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->CellCount(), 256);
    const PixelPage& pixels = catalogue.SheetPixels("cells");
    EXPECT_EQ(pixels.width, sheet->columns * sheet->cellWidth);
    EXPECT_EQ(pixels.height, sheet->rows * sheet->cellHeight);
    Rect last = sheet->Cell(testing::kTestSheetLastCell);
    // Cell 255 is row 15, column 15 of a 16 x 16 sheet, so it starts at 720 across and 480 down.
    EXPECT_EQ(last.x, 15 * 48.0f);
    EXPECT_EQ(last.y, 15 * 32.0f);
    // The first cell, the last, and cell 17, which is row 1, column 1 and so depends on both the
    // row and the column step.
    for (int index : {0, 17, testing::kTestSheetLastCell}) {
        Rect cell = sheet->Cell(index);
        const Rgba expected = testing::TestCellColour(index);
        // Reads the middle of the 48 x 32 cell. Adding 0.5 rounds to the nearest level, as the
        // cast alone would cut the fraction off.
        EXPECT_EQ(testing::PixelAt(pixels, static_cast<int>(cell.x) + 24, static_cast<int>(cell.y) + 16).g,
                  static_cast<int>(expected.g * 255.0f + 0.5f))
            << index;
    }
    EXPECT_EQ(catalogue.SheetPixels("no_sheet").width, 0);
}

}  // namespace
}  // namespace render
