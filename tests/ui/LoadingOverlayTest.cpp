// The loading overlays: the profile's "an overlay is open" flag with both kinds open at once, the
// faint cover of the interstitial overlay and its spinner after a second of game time, and the
// back key, which closes that overlay but not the plain one.

#include "core/profile/Account.h"
#include "platform/engine/Object.h"
#include "platform/ui/Sprite.h"
#include "ui/framework/BackButtonHandler.h"
#include "ui/framework/PanelManager.h"
#include "ui/popups/LoadingOverlayCount.h"
#include "ui/popups/LoadingPanel.h"
#include "ui/popups/LoadingVer2Panel.h"
#include "tests/ui/PopupFixture.h"

namespace {

// The flag lives on the account and belongs to no single overlay, so it tells only whether some
// overlay is open, not which one.
bool OverlayFlag() { return Account::Instance()->m_isloadpanelon; }

class LoadingOverlayTest : public PopupTest {};

// Neither overlay is opened by a call here: making one already counts it, which is why two Make
// calls give a count of 2.
TEST_F(LoadingOverlayTest, TheFlagStaysRaisedUntilTheLastOverlayCloses) {
    LoadingPanel* loading = Make<LoadingPanel>();
    LoadingVer2Panel* interstitial = Make<LoadingVer2Panel>();
    EXPECT_TRUE(OverlayFlag());
    EXPECT_EQ(LoadingOverlayCount::Instance()->Count(), 2);

    EXPECT_TRUE(interstitial->Close());
    EXPECT_TRUE(OverlayFlag()) << "the plain overlay is still up";
    EXPECT_FALSE(interstitial->Close());
    EXPECT_TRUE(OverlayFlag()) << "a second close counts nothing";

    EXPECT_TRUE(loading->Close());
    EXPECT_FALSE(OverlayFlag());
    // Opening the same object again after the count fell to zero must raise the flag anew, so a
    // closed overlay stays usable.
    EXPECT_TRUE(loading->Open());
    EXPECT_TRUE(OverlayFlag());
}

TEST_F(LoadingOverlayTest, TheInterstitialOverlayDimsAfterASecondOfGameTimeOnly) {
    // With the scale at 0 frames still run but game time does not move, so in that round the cover
    // must stay faint and the spinner hidden.
    for (float timeScale : {1.0f, 0.0f}) {
        world.SetTimeScale(timeScale);
        LoadingVer2Panel* overlay = Make<LoadingVer2Panel>();
        const ui::Sprite* cover = Node(overlay, "Sprite_Screen (1)")->GetComponent<ui::Sprite>();
        engine::Object* spinner = Node(overlay, "img");
        // At 60 frames a second, 55 frames are about 0.92 s and the 10 more below make about 1.08
        // s, so the two checks stand on either side of the one-second mark.
        world.RunFrames(55);
        EXPECT_FLOAT_EQ(cover->Alpha(), LoadingVer2Panel::kFaintAlpha);
        EXPECT_FALSE(spinner->ActiveSelf());
        world.RunFrames(10);
        const bool dimmed = timeScale > 0.0f;
        EXPECT_FLOAT_EQ(cover->Alpha(), dimmed ? LoadingVer2Panel::kDimAlpha : LoadingVer2Panel::kFaintAlpha) << timeScale;
        EXPECT_EQ(spinner->ActiveSelf(), dimmed) << timeScale;
        overlay->Close();
        EXPECT_FALSE(overlay->GetObject()->ActiveSelf()) << "no tweens: hidden at once";
    }
}

TEST_F(LoadingOverlayTest, TheBackKeyClosesTheInterstitialOverlayButNotThePlainOne) {
    LoadingPanel* loading = Make<LoadingPanel>();
    // With only the plain overlay up the key is reported as not handled, and the overlay stays
    // open.
    EXPECT_FALSE(BackButtonHandler::HandleBackKey());
    EXPECT_TRUE(loading->IsOpened());

    LoadingVer2Panel* interstitial = Make<LoadingVer2Panel>();
    EXPECT_TRUE(BackButtonHandler::HandleBackKey());
    EXPECT_FALSE(interstitial->IsOpened());
    EXPECT_EQ(PanelManager::Instance()->Peek(), loading);
    EXPECT_TRUE(OverlayFlag());
}

}  // namespace
