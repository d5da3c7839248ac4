/*
 * Checks the text, size, sheet cell and layout results of labels, textures and grids. The tests
 * set properties directly and read the results back without running a frame, so these must be up
 * to date as soon as the setter or Reposition returns. One widget serves a whole case table, which
 * also shows that an earlier case leaves nothing behind.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Label.h"
#include "platform/ui/Texture.h"
#include "UiFixture.h"

namespace {

using ui::testing::UiFixture;

TEST(Label, ColourCodesCutTheTextIntoRunsAndStack) {
    struct Case {
        std::string text;
        std::string plain;
        std::vector<std::string> runTexts;
        std::vector<float> runReds;
    };
    // Only red is compared, and the default colour has red 1. In the third case [800000] gives 128
    // / 255 and [000000] gives 0; the first [-] returns to 128 / 255 and the second to the
    // default.
    const std::vector<Case> cases = {
        {"plain", "plain", {"plain"}, {1.0f}},
        {"[ff0000]3[-] stars", "3 stars", {"3", " stars"}, {1.0f, 1.0f}},
        {"a[800000]b[000000]c[-]d[-]e", "abcde", {"a", "b", "c", "d", "e"}, {1.0f, 128.0f / 255.0f, 0.0f, 128.0f / 255.0f, 1.0f}},
        {"[zz0000]x[-][-]", "[zz0000]x", {"[zz0000]x"}, {1.0f}},  // not a code; a lone [-] is dropped
    };
    UiFixture scene;
    auto* label = engine::CreateObject("Label", scene.rootObject)->AddComponent<ui::Label>();
    for (const Case& c : cases) {
        label->SetText(c.text);
        EXPECT_EQ(label->PlainText(), c.plain) << c.text;
        const std::vector<ui::TextRun> runs = label->Runs();
        // Stops the test on a different count, since the loop below indexes the expected lists by
        // run.
        ASSERT_EQ(runs.size(), c.runTexts.size()) << c.text;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runTexts[i]) << c.text;
            EXPECT_EQ(runs[i].color.r, c.runReds[i]) << c.text << " run " << i;
        }
    }
}

TEST(Label, FontSizeIsClampedAndFreeResizingFollowsTheText) {
    UiFixture scene;
    auto* label = engine::CreateObject("Label", scene.rootObject)->AddComponent<ui::Label>();
    label->SetOverflow(ui::LabelOverflow::ResizeFreely);
    label->SetFontSize(300);
    // Sizes are held within 0 to 256, so 300 becomes 256 and -4 becomes 0.
    EXPECT_EQ(label->FontSize(), 256);
    label->SetFontSize(-4);
    EXPECT_EQ(label->FontSize(), 0);
    label->SetFontSize(20);
    label->SetText("[ffffff]Stage[-]\n12");
    EXPECT_EQ(label->Lines(), (std::vector<std::string>{"Stage", "12"}));
    EXPECT_EQ(label->Width(), 50.0f);  // five characters at half the size
    // Two lines at font size 20. The colour codes add nothing to the width, which follows the
    // longer line.
    EXPECT_EQ(label->Height(), 40.0f);

    label->SetOverflow(ui::LabelOverflow::ResizeHeight);
    label->SetWidth(70.0f);
    label->SetText("one two three");
    // At 10 units a character, "one two" fills the 70 exactly and still fits; "three" has to wrap,
    // and the space at the break is dropped.
    EXPECT_EQ(label->Lines(), (std::vector<std::string>{"one two", "three"}));
    EXPECT_EQ(label->Height(), 40.0f);
}

TEST(Texture, CellsOfTheSheetAndTheEmptyOnes) {
    UiFixture scene;
    auto* flag = engine::CreateObject("Flag", scene.rootObject)->AddComponent<ui::Texture>();
    // Fills a 16 by 16 sheet row by row with rectangles of x, y, width and height in fractions of
    // the whole. Cell 17 starts at (1/16, 1/16).
    for (int cell = 0; cell < 256; ++cell) {
        flag->sellectTexture.push_back({static_cast<float>(cell % 16) / 16.0f, static_cast<float>(cell / 16) / 16.0f,
                                        1.0f / 16.0f, 1.0f / 16.0f});
    }
    struct Case {
        int cell;
        bool drawn;
        bool logged;
    };
    // Cell 0 is on the sheet but stands for nothing drawn, so it is not logged. 255 is the last
    // valid cell, while 256 and -1 lie just outside and are logged. The final 3 shows that drawing
    // resumes after a bad number.
    const std::vector<Case> cases = {{17, true, false}, {0, false, false}, {255, true, false},
                                     {256, false, true}, {-1, false, true}, {3, true, false}};
    for (const Case& c : cases) {
        // A new capture for each case keeps an earlier message from counting for a later one.
        logging::Capture capture;
        flag->selectTextureNum(c.cell);
        // The number is kept as given, even when it is off the sheet.
        EXPECT_EQ(flag->selectTextureNum(), c.cell);
        EXPECT_EQ(!flag->DrawsNothing(), c.drawn) << c.cell;
        if (c.drawn) {
            EXPECT_EQ(flag->GetUvRect(), flag->sellectTexture[static_cast<std::size_t>(c.cell)]) << c.cell;
        }
        EXPECT_EQ(capture.Contains("is not on its sheet of 256 cells"), c.logged) << c.cell;
    }
    // The same cell again changes nothing, not even the redraw mark.
    flag->ClearChanged();
    flag->selectTextureNum(3);
    EXPECT_FALSE(flag->IsChanged());
}

TEST(Grid, LaysOutActiveChildrenInRowsOfItsWidth) {
    UiFixture scene;
    engine::Object* gridObject = engine::CreateObject("Grid", scene.rootObject);
    std::vector<engine::Object*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(engine::CreateObject("Cell" + std::to_string(i), gridObject));
    // Switched off before Reposition, so it takes no place: cells 0, 2 and 3 fill the first row of
    // three.
    cells[1]->SetActive(false);
    auto* grid = gridObject->AddComponent<ui::Grid>();
    grid->cellWidth = 100;
    grid->cellHeight = 50;
    grid->maxPerLine = 3;
    grid->Reposition();
    EXPECT_EQ(cells[0]->LocalPosition(), (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(cells[2]->LocalPosition(), (engine::Vec3{100, 0, 0}));
    EXPECT_EQ(cells[3]->LocalPosition(), (engine::Vec3{200, 0, 0}));
    // The fourth active child starts the second row, one cellHeight down, which is negative y.
    EXPECT_EQ(cells[4]->LocalPosition(), (engine::Vec3{0, -50, 0}));
}

}  // namespace
