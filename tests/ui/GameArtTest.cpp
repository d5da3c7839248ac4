// The game's art table: every name the game sets, at its size, and the looks the board relies on.

#include <gtest/gtest.h>

#include <set>

#include "tests/ui/GameArtFixture.h"

namespace art {
namespace {

using render::PixelPage;
using render::Rect;
using render::SheetInfo;
using render::SpriteCatalogue;
using render::SpriteInfo;
using render::testing::Split;

// Every sprite name the game's code sets on a widget.
std::vector<std::string> NamesTheGameUses() {
    std::vector<std::string> names;
    for (int tier = 1; tier <= 8; ++tier) {
        std::string n = std::to_string(tier);
        for (std::string name : {"brick_" + n, "brick_" + n + "_1", "brick_lock_" + n, "brick_lock_" + n + "_1"}) {
            names.push_back(name);
        }
    }
    for (int kind = 2; kind <= 5; ++kind) {
        names.push_back("brick_item_A_" + std::to_string(kind));
        names.push_back("brick_item_B_" + std::to_string(kind));
    }
    for (int look = 1; look <= 4; ++look) names.push_back("tool_brick_turn_" + std::to_string(look));
    for (const char* skin : {"", "A_", "B_", "C_", "D_", "E_"}) {
        for (int count = 1; count <= 5; ++count) names.push_back(std::string("ball_") + skin + std::to_string(count));
    }
    for (const char* name : {"brick_lock_0", "brick_lock_0_1", "brick_warning", "item_plus1",
                             "qelvo_ingames_line_remove_20", "qelvo_ingames_line_remove_30", "qelvo_intitle_stage_bg_1",
                             "qelvo_intitle_stage_bg_2", "qelvo_mission_tap_1_line", "qelvo_mission_tap_2_line",
                             "qelvo_ranking_bar_1", "qelvo_ranking_bar_2", "qelvo_ranking_bar_4"}) {
        names.push_back(name);
    }
    // The game screen: board, warnings, guide, top bar, bottom bar and launcher badges.
    for (const char* name :
         {"qelvo_ingame_board", "qelvo_ingame_wallboard", "qelvo_ingame_warning_9", "qelvo_ingame_warning_11",
          "qelvo_ingame_aim_dot", "qelvo_blank", "qelvo_black", "qelvo_popup_bg", "qelvo_ingame_btn_pause",
          "qelvo_ingame_btn_shop", "qelvo_ingame_star_on", "qelvo_ingame_star_off", "qelvo_ingame_star_gage", "qelvo_ingame_carat",
          "qelvo_ingame_btn_ballplus", "qelvo_ingame_btn_ballplus_ad", "qelvo_ingame_btn_ballplus_get",
          "qelvo_ingame_btn_damage", "qelvo_ingame_btn_removeline", "qelvo_ingame_btn_ballreturn",
          "qelvo_ingame_btn_ballreset", "qelvo_ingame_ballreset_icon", "qelvo_ingame_btn_cover", "qelvo_ingame_line_fx",
          "qelvo_ingame_bar_angle", "qelvo_ingame_ballcount", "qelvo_ingame_accel_arrow", "qelvo_ingame_accel", "white"}) {
        names.push_back(name);
    }
    // The hit score's digits.
    for (int digit = 0; digit <= 9; ++digit) names.push_back("saga_stage_num_" + std::to_string(digit));
    return names;
}

// Balls are drawn at the largest ball size, items at their board size, bricks at one 9-column cell.
int ExpectedSide(const std::string& name) {
    if (name.rfind("ball_", 0) == 0) return 40;
    if (name.rfind("brick_item_B", 0) == 0 || name == "item_plus1") return 44;
    if (name.rfind("brick_", 0) == 0 || name.rfind("tool_brick", 0) == 0) return 78;
    return 0;  // screen art: any size
}

TEST(GameArtTest, HoldsEveryNameTheGameSetsAtItsSize) {
    const SpriteCatalogue& catalogue = GameCatalogue();
    for (const std::string& name : NamesTheGameUses()) {
        const SpriteInfo* info = catalogue.Find(name);
        ASSERT_NE(info, nullptr) << name;
        int expected = ExpectedSide(name);
        if (expected != 0) {
            EXPECT_EQ(info->width, expected) << name;
            EXPECT_EQ(info->height, expected) << name;
        }
    }
    EXPECT_EQ(catalogue.Find("no_such_sprite"), nullptr);
}

TEST(GameArtTest, SlicedSpritesLeaveAMiddleAndPackedSpritesDoNotOverlap) {
    const SpriteCatalogue& catalogue = GameCatalogue();
    std::set<std::tuple<int, int, int>> corners;
    for (const std::string& name : catalogue.Names()) {
        const SpriteInfo* info = catalogue.Find(name);
        EXPECT_LT(info->border.left + info->border.right, info->width) << name;
        EXPECT_LT(info->border.top + info->border.bottom, info->height) << name;
        EXPECT_LE(info->x + info->width, SpriteCatalogue::kPageSize) << name;
        EXPECT_LE(info->y + info->height, SpriteCatalogue::kPageSize) << name;
        EXPECT_TRUE(corners.emplace(info->page, info->x, info->y).second) << name;
    }
    for (const char* name : {"button_blue", "panel_popup", "board_bg", "gauge_fill", "qelvo_ranking_bar_1"}) {
        EXPECT_FALSE(catalogue.Find(name)->border.IsEmpty()) << name;
    }
}

// Pictures laid over the pieces must let them show through: the fixed blocks' board is drawn after
// the moving board's bricks, and the no-click blocker covers the whole screen.
TEST(GameArtTest, OverlaysAreClearInTheMiddle) {
    const SpriteCatalogue& catalogue = GameCatalogue();
    EXPECT_EQ(Split(catalogue.SpritePixel("qelvo_ingame_wallboard", 48, 48)).a, 0);
    EXPECT_GT(Split(catalogue.SpritePixel("qelvo_ingame_wallboard", 2, 48)).a, 0) << "the frame itself shows";
    EXPECT_EQ(Split(catalogue.SpritePixel("qelvo_blank", 4, 4)).a, 0);
    // The board under the pieces is opaque and dark, so that every tier reads on it.
    const auto board = Split(catalogue.SpritePixel("qelvo_ingame_board", 48, 48));
    EXPECT_EQ(board.a, 255);
    EXPECT_LT(board.r + board.g + board.b, 150);
}

// Each digit of the hit score is its own picture.
TEST(GameArtTest, ScoreDigitsDiffer) {
    const SpriteCatalogue& catalogue = GameCatalogue();
    std::set<std::vector<int>> looks;
    for (int digit = 0; digit <= 9; ++digit) {
        std::vector<int> alphas;
        for (int y = 0; y < 26; y += 2) {
            for (int x = 0; x < 18; x += 2) alphas.push_back(Split(catalogue.SpritePixel("saga_stage_num_" + std::to_string(digit), x, y)).a > 128);
        }
        EXPECT_TRUE(looks.insert(alphas).second) << digit;
    }
}

// The centre colour of each tier, fixed look and triangle: no two looks may be confused on the board.
TEST(GameArtTest, TiersAndLooksAreTellApart) {
    const SpriteCatalogue& catalogue = GameCatalogue();
    std::set<std::uint32_t> centres;
    for (int tier = 1; tier <= 8; ++tier) {
        for (std::string prefix : {"brick_", "brick_lock_"}) {
            std::uint32_t centre = catalogue.SpritePixel(prefix + std::to_string(tier), 39, 50);
            EXPECT_EQ(Split(centre).a, 255) << prefix << tier;
            EXPECT_TRUE(centres.insert(centre).second) << prefix << tier;
        }
    }
}

// The triangle picture's right angle is at the bottom right; the game turns it for the other kinds.
TEST(GameArtTest, TrianglesHaveTheirRightAngleAtTheBottomRight) {
    const SpriteCatalogue& catalogue = GameCatalogue();
    for (const char* name : {"brick_1_1", "brick_8_1", "brick_lock_6_1", "brick_lock_0_1"}) {
        EXPECT_EQ(Split(catalogue.SpritePixel(name, 66, 66)).a, 255) << name;
        EXPECT_EQ(Split(catalogue.SpritePixel(name, 12, 12)).a, 0) << name;
        EXPECT_EQ(Split(catalogue.SpritePixel(name, 66, 12)).a, 0) << name << " tip is rounded off";
        EXPECT_EQ(Split(catalogue.SpritePixel(name, 50, 50)).a, 255) << name << " diagonal half";
    }
}

TEST(GameArtTest, FlagSheetHas256CellsAndAGreyNoFlagCell) {
    const SpriteCatalogue& catalogue = GameCatalogue();
    const SheetInfo* sheet = catalogue.FindSheet("flag");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->CellCount(), 256);
    const PixelPage& pixels = catalogue.SheetPixels("flag");
    EXPECT_EQ(pixels.width, sheet->columns * sheet->cellWidth);
    Rect noFlag = sheet->Cell(kNoFlagCell);
    EXPECT_EQ(noFlag.x, 15 * 48.0f);
    EXPECT_EQ(noFlag.y, 15 * 32.0f);
    // Flags differ from each other: count distinct centre colours over the first 176 numbers.
    std::set<std::uint32_t> patterns;
    for (int flag = 0; flag < 176; ++flag) {
        Rect cell = sheet->Cell(flag);
        std::uint32_t signature = 0;
        for (int probe = 0; probe < 4; ++probe) {
            int x = static_cast<int>(cell.x) + 8 + probe * 10;
            int y = static_cast<int>(cell.y) + 8 + probe * 5;
            signature = signature * 31u + pixels.argb[static_cast<std::size_t>(y) * pixels.width + x];
        }
        patterns.insert(signature);
    }
    EXPECT_GT(patterns.size(), 150u);
}

}  // namespace
}  // namespace art
