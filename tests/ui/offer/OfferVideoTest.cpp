// The offer's videos (rewarded spot 3): the ad continue of the first two continues, paid or not; a
// video that never answers, given up after 5 s with warning 20; and the +30-carat video of the
// later continues, which pays each time another video is ready.

#include "platform/ui/LocalizedLabel.h"
#include "ui/popups/LoadingPanel.h"
#include "ui/popups/RewardObj.h"
#include "tests/ui/offer/OfferFixture.h"

namespace {

constexpr std::string_view kAdContinue = "Group_Fail/Button/Button_ads";
constexpr std::string_view kPlus30 = "Group_Fail/Button/Button_plus_carat";
constexpr std::string_view kGiveUp = "Group_Fail/Button/Button_giveup";

TEST_F(OfferTest, TheAdContinueAnswersADOkWhenTheVideoPaidAndResumesTheCountdownWhenNot) {
    for (bool watched : {true, false}) {
        SCOPED_TRACE(watched ? "watched to the end" : "closed early");
        rig.ads.SetWatchedToEnd(watched);
        Open(1, 0, false);
        ui::StepSeconds(1.0f);
        ASSERT_TRUE(Tap(kAdContinue));
        EXPECT_FALSE(offer->Countdown().IsRunning());
        EXPECT_TRUE(Shown("Group_Fail/Button/Button_carat/cover"));
        EXPECT_TRUE(Shown("Group_Fail/Button/Button_ads/Btnimg/cover"));
        FinishAd();
        EXPECT_FALSE(rig.Profile().m_videoview_result);
        if (watched) {
            EXPECT_EQ(answers, std::vector<MessageResult>{MessageResult::ADOk});
            EXPECT_FALSE(offer->IsOpened());
            EXPECT_EQ(Events(), (std::vector<std::string>{"result_continue_click", "result_continue"}));
        } else {
            EXPECT_TRUE(answers.empty());
            EXPECT_TRUE(offer->IsOpened());
            EXPECT_TRUE(offer->Countdown().IsRunning());
            // The countdown goes on from where the press stopped it.
            EXPECT_EQ(Text("Group_Fail/time_ad/Label"), "4");
            EXPECT_EQ(Events(), std::vector<std::string>{"result_continue_click"});
        }
        // The other slot loaded while the video played: the ad continue is on again.
        ASSERT_TRUE(rig.ads.CompleteLoad(Kind::Rewarded));
        ui::StepFrames(1);
        if (!watched) {
            EXPECT_TRUE(Touchable(kAdContinue));
            offer->OnClickClose();
        }
        answers.clear();
        analytics.calls.clear();
    }
}

TEST_F(OfferTest, AVideoThatNeverAnswersIsGivenUpAfterFiveSecondsWithWarning20) {
    Open(0, 40);
    ASSERT_TRUE(Tap(kAdContinue));
    ASSERT_NE(offer->LoadingObj.Get(), nullptr);
    EXPECT_TRUE(offer->LoadingObj->IsOpened());
    ui::StepSeconds(4.9f);
    EXPECT_TRUE(offer->R_btn_click);
    EXPECT_EQ(engine::FindObject("UI Root/Warning(Clone)"), nullptr);
    ui::StepSeconds(0.2f);

    EXPECT_FALSE(offer->ButtonPending());
    EXPECT_FALSE(offer->LoadingObj->IsOpened());
    EXPECT_FALSE(Shown("Group_Fail/Button/Button_carat/cover"));
    EXPECT_TRUE(offer->Countdown().IsRunning());
    engine::Object* label = engine::FindObject("UI Root/Warning(Clone)/Warning/Sprite_Background/Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<ui::LocalizedLabel>()->key, "rank20");
    EXPECT_EQ(label->GetComponent<ui::Label>()->Text(), texts.Get("rank20"));
    EXPECT_NE(texts.Get("rank20"), "rank20");
    // The overlay is gone and the buttons work again.
    ui::StepSeconds(0.5f);
    ASSERT_TRUE(Tap(kGiveUp));
    EXPECT_EQ(answers, std::vector<MessageResult>{MessageResult::No});
}

TEST_F(OfferTest, EachPlus30VideoPaysThirtyCaratsWithAPopupOfItsOwn) {
    Open(2, 40);
    std::vector<RewardObj*> popups;
    for (int video = 1; video <= 2; ++video) {
        SCOPED_TRACE("video " + std::to_string(video));
        ASSERT_TRUE(Tap(kPlus30));
        FinishAd();
        EXPECT_EQ(rig.Profile().m_myqelvo, 40 + 30 * video);
        EXPECT_EQ(StoredCarats(), 40 + 30 * video);
        EXPECT_EQ(Text("Group_Fail/carat/bg/Label"), std::to_string(40 + 30 * video));
        EXPECT_TRUE(rig.Profile().m_resultviewad_30);
        rig.Profile().m_resultviewad_30 = false;  // as the game scene does when it shows its balance
        ASSERT_NE(offer->rewardObj.Get(), nullptr);
        popups.push_back(offer->rewardObj.Get());
        EXPECT_TRUE(popups.back()->IsOpened());
        EXPECT_EQ(popups.back()->RewardLabel_shadow->Text(), "Carat x30");
        EXPECT_TRUE(offer->IsOpened());
        EXPECT_TRUE(answers.empty());
        popups.back()->CloseRewardObj();
        // The next video loads while this one played; the overlay fades out.
        ASSERT_TRUE(rig.ads.CompleteLoad(Kind::Rewarded));
        ui::StepSeconds(0.25f);
    }
    EXPECT_NE(popups[0], popups[1]);
    EXPECT_EQ(Events(), (std::vector<std::string>{"result_plus30_click", "result_plus30", "result_plus30_click",
                                                  "result_plus30"}));
}

}  // namespace
