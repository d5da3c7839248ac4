// The offer's buttons as a finger presses them: the carat continue when the balance covers the
// price, the shop in its place when it does not (the balance following what is bought there, the
// countdown waiting for the shop), and nothing else while a video's answer is awaited.

#include "ui/ShopPanel.h"
#include "tests/ui/offer/OfferFixture.h"

namespace {

constexpr std::string_view kCarat = "Group_Fail/Button/Button_carat";
constexpr std::string_view kAdContinue = "Group_Fail/Button/Button_ads";
constexpr std::string_view kGiveUp = "Group_Fail/Button/Button_giveup";
constexpr std::string_view kShopButton = "Group_Fail/carat/Button_shop";

ShopPanel* OpenShop() {
    engine::Object* shop = engine::FindObject("UI Root/Panel_Shop");
    ShopPanel* panel = shop != nullptr ? shop->GetComponent<ShopPanel>() : nullptr;
    return panel != nullptr && panel->IsOpened() ? panel : nullptr;
}

TEST_F(OfferTest, TheCaratContinueAnswersYesOnlyWhenTheBalanceCoversThePrice) {
    InterstitialHeld(false);
    Open(0, 150);
    ASSERT_TRUE(Tap(kCarat));
    EXPECT_EQ(answers, std::vector<MessageResult>{MessageResult::Yes});
    EXPECT_FALSE(offer->IsOpened());
    EXPECT_EQ(engine::FindObject("UI Root/Panel_GameResult"), nullptr);
    // The game scene charges the carats.
    EXPECT_EQ(rig.Profile().m_myqelvo, 150);
    EXPECT_EQ(OpenShop(), nullptr);

    answers.clear();
    Open(0, 90);
    ASSERT_TRUE(Tap(kCarat));
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(offer->IsOpened());
    ShopPanel* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->SelectedTab(), 1);
    EXPECT_TRUE(offer->shopopen);
}

TEST_F(OfferTest, TheBalanceFollowsTheShopAndTheCountdownWaitsForIt) {
    Open(0, 90);
    ASSERT_TRUE(offer->Countdown().IsRunning());
    ASSERT_TRUE(Tap(kShopButton));
    ShopPanel* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_FALSE(offer->Countdown().IsRunning());
    // A pack bought in the shop.
    rig.Profile().m_myqelvo = 640;
    rig.Profile().m_shopbuyqelvo = true;
    ui::StepSeconds(6.0f);
    EXPECT_EQ(Text("Group_Fail/carat/bg/Label"), "640");
    EXPECT_EQ(rig.ads.Shows(Kind::RewardedInterstitial), 0);
    EXPECT_EQ(Text("Group_Fail/time_ad/Label"), "5");

    ASSERT_TRUE(ui::Click("UI Root/Panel_Shop/Group_Content/Button_Exit"));
    EXPECT_FALSE(offer->shopopen);
    EXPECT_TRUE(offer->Countdown().IsRunning());
    ASSERT_TRUE(Tap(kCarat));
    EXPECT_EQ(answers, std::vector<MessageResult>{MessageResult::Yes});
}

TEST_F(OfferTest, WhileAVideoIsAwaitedTheOtherButtonsDoNothing) {
    InterstitialHeld(false);
    rig.ads.SetWatchedToEnd(false);
    Open(0, 500);
    ASSERT_TRUE(Tap(kAdContinue));
    EXPECT_TRUE(offer->R_btn_click);
    EXPECT_TRUE(Shown("Group_Fail/Button/Button_carat/cover"));
    // The loading overlay takes the touches once faded in; called all the same, the handlers do nothing.
    ui::StepSeconds(0.25f);
    EXPECT_FALSE(Tap(kGiveUp));
    offer->OnClickClose();
    offer->OnClickCaratContinue();
    offer->OnClickStore(true);
    offer->OnClickAdContinue();
    EXPECT_EQ(rig.ads.Shows(Kind::Rewarded), 1);
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(OpenShop(), nullptr);

    FinishAd();
    EXPECT_FALSE(offer->ButtonPending());
    EXPECT_FALSE(Shown("Group_Fail/Button/Button_carat/cover"));
    ui::StepSeconds(0.5f);  // the overlay fades out
    ASSERT_TRUE(Tap(kGiveUp));
    EXPECT_EQ(answers, std::vector<MessageResult>{MessageResult::No});
}

}  // namespace
