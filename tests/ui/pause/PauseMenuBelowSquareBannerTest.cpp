// The pause menu under the square banner: the banner stands at the top of the screen and takes the
// touches on it, so every row of the menu must lie below it, within the screen.

#include <array>

#include "platform/ui/Sprite.h"
#include "tests/ui/pause/PauseMenuFixture.h"
#include "ui/ads/HouseBannerView.h"
#include "ui/framework/BandFit.h"

namespace {

// A node's widget from its top to its bottom edge, in the UI root's design units.
struct Extent {
    float top;
    float bottom;
};

Extent ExtentOf(engine::Object& node, const ui::Widget& widget) {
    const engine::Object* root = engine::FindObject("UI Root");
    const float unit = root->LossyScale().y;
    const float centre = (node.WorldPosition().y - root->WorldPosition().y) / unit;
    const float half = widget.Height() * node.LossyScale().y / unit / 2.0f;
    return {centre + half, centre - half};
}

using PauseMenuBelowSquareBannerTest = PauseMenuTest;

TEST_F(PauseMenuBelowSquareBannerTest, EveryRowLiesBelowTheSquareBannerAndTheCardIsWholeWithoutIt) {
    Opened(12);
    ASSERT_TRUE(AdMgr::Instance()->m_Squarebanner_ison);
    const ui::UIRoot* root = engine::FindObject("UI Root")->GetComponent<ui::UIRoot>();
    const BandBelowBanner band = FreeBandBelow(HouseBannerFormat::Square, *root);
    for (const char* row : {"Header", "Button_Sound", "Button_brickpass", "Button_Resume", "Button_Restart",
                            "Button_Home", "Button_Help", "Button_Share"}) {
        engine::Object* node = Node(std::string(kCard) + row);
        ASSERT_NE(node, nullptr) << row;
        const Extent extent = ExtentOf(*node, *node->GetComponent<ui::Sprite>());
        EXPECT_LE(extent.top, band.top) << row;
        EXPECT_GE(extent.bottom, band.bottom) << row;
    }
    engine::Object* stage = Node(std::string(kCard) + "Label_stage");
    const Extent label = ExtentOf(*stage, *stage->GetComponent<ui::Label>());
    EXPECT_LE(label.top, band.top);
    EXPECT_EQ(TextAt(std::string(kCard) + "Label_stage"), "Stage 12");

    // With the ads bought off no banner comes: the card stands in the middle at its full size.
    ASSERT_TRUE(screen->Close());
    account->m_adfreebuy = true;
    AdMgr::Instance()->Destroy_Squarebanner(false);
    Opened(12);
    engine::Object* card = Node("Group_Content");
    EXPECT_FLOAT_EQ(card->LocalPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(card->LocalScale().x, 1.0f);
}

TEST(PauseMenuFit, TheCardKeepsItsSizeWhenItFitsAndShrinksToTheBandWhenItMustCentredInIt) {
    struct Case {
        float bandTop, bandBottom, cardTop, cardBottom;
        band_fit::Fit expected;
    };
    const float m = band_fit::kBandMargin;
    const std::array<Case, 3> cases{{
        // Room to spare: full size, the card's own middle in the band's middle.
        {400.0f, -600.0f, 300.0f, -300.0f, {1.0f, -100.0f}},
        // The ribbon stands out above the card: its middle is off the centre.
        {500.0f, -500.0f, 400.0f, -300.0f, {1.0f, -50.0f}},
        // Too little room: as much as the band holds, less the margins.
        {190.0f, -640.0f, 488.0f, -450.0f, {(830.0f - 2 * m) / 938.0f, -225.0f - (830.0f - 2 * m) / 938.0f * 19.0f}},
    }};
    for (const Case& c : cases) {
        const band_fit::Fit fit = band_fit::FitIntoBand(c.bandTop, c.bandBottom, c.cardTop, c.cardBottom);
        EXPECT_FLOAT_EQ(fit.scale, c.expected.scale) << c.bandTop;
        EXPECT_FLOAT_EQ(fit.y, c.expected.y) << c.bandTop;
    }
}

}  // namespace
