// The continue offer's video: a rewarded video watched to its reward answers ADOk, once; one closed
// before its reward answers nothing, and the offer stays with its choices.

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Object.h"
#include "platform/ui/TestApi.h"
#include "tests/services/ads/AdsRig.h"
#include "ui/GameResultPanel.h"

namespace {

TEST(ContinueOfferVideoTest, AVideoWatchedToItsRewardPaysTheContinue) {
    for (bool watched : {true, false}) {
        SCOPED_TRACE(watched ? "watched to the end" : "closed early");
        AdsRig rig;
        AdMgr& manager = rig.Started();
        ASSERT_TRUE(rig.ads.CompleteLoad(Kind::Rewarded));
        ASSERT_TRUE(manager.CheckRewardAD());
        rig.ads.SetWatchedToEnd(watched);

        GameResultPanel* offer = GameResultPanel::Create(*engine::CreateObject("UI Root"));
        std::vector<MessageResult> answers;
        offer->SetCallback([&answers](MessageResult answer) { answers.push_back(answer); });
        offer->Open(0, 1, true);
        offer->OnClickAdContinue();
        EXPECT_TRUE(offer->R_btn_click);
        // While the video is up the other choices wait.
        offer->OnClickClose();
        EXPECT_TRUE(answers.empty());

        rig.ads.DeliverEvents();
        rig.world.RunFrames(3);
        if (watched) {
            EXPECT_EQ(answers, std::vector<MessageResult>{MessageResult::ADOk});
            EXPECT_FALSE(rig.Profile().m_videoview_result);
            EXPECT_FALSE(offer->IsOpened());
        } else {
            EXPECT_TRUE(answers.empty());
            EXPECT_TRUE(offer->IsOpened());
            EXPECT_FALSE(offer->R_btn_click);
            offer->OnClickClose();
            EXPECT_EQ(answers, std::vector<MessageResult>{MessageResult::No});
        }
    }
}

}  // namespace
