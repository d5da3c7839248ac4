// What the offer shows as it opens: the price by the continues already used, the video button of
// the first two continues (the ad continue) or of the later ones (+30 carats), on only while a video
// is ready, and the countdown's badge while a rewarded interstitial is held.

#include "tests/ui/offer/OfferFixture.h"

namespace {

TEST_F(OfferTest, OpensWithThePriceAndTheButtonsOfItsContinue) {
    struct Row {
        int continues;
        int price;
        bool adContinue;  // false: the +30 button stands there
    };
    const Row rows[] = {{0, 100, true},  {1, 200, true},  {2, 300, false}, {3, 400, false},
                        {4, 500, false}, {5, 500, false}, {6, 500, false}};
    for (const Row& row : rows) {
        for (bool ready : {true, false}) {
            for (bool held : {true, false}) {
                SCOPED_TRACE("continues " + std::to_string(row.continues) + (ready ? ", video ready" : ", no video") +
                             (held ? ", interstitial held" : ""));
                VideoReady(ready);
                InterstitialHeld(held);
                Open(row.continues, 0, false);
                EXPECT_EQ(Text("Group_Fail/Button/Button_carat/carat/Label"), std::to_string(row.price));
                EXPECT_EQ(offer->_continue_qelvo, row.price);
                EXPECT_TRUE(Touchable("Group_Fail/Button/Button_carat"));
                EXPECT_EQ(Shown("Group_Fail/Button/Button_ads"), row.adContinue);
                EXPECT_EQ(Shown("Group_Fail/Button/Button_plus_carat"), !row.adContinue);
                const char* video = row.adContinue ? "Group_Fail/Button/Button_ads" : "Group_Fail/Button/Button_plus_carat";
                EXPECT_EQ(Touchable(video), ready);
                EXPECT_EQ(Shown(std::string(video) + "/Btnimg/cover"), !ready);
                EXPECT_EQ(Shown("Group_Fail/time_ad"), row.adContinue && held);
                if (row.adContinue && held) {
                    EXPECT_EQ(Text("Group_Fail/time_ad/Label"), "6");
                }
                EXPECT_EQ(offer->Countdown().IsRunning(), row.adContinue && held);
                offer->OnClickClose();
            }
        }
    }
    EXPECT_EQ(answers, std::vector<MessageResult>(28, MessageResult::No));
}

TEST_F(OfferTest, AContinueIsNeverFreeWhenTheVideoContinueIsNotOffered) {
    VideoReady(true);
    rig.Profile().m_myqelvo = 0;
    offer->Open(0, 1, false);
    EXPECT_EQ(offer->_continue_qelvo, 200);
    EXPECT_EQ(Text("Group_Fail/Button/Button_carat/carat/Label"), "200");
    // No carats: the press opens the shop instead of continuing.
    offer->OnClickCaratContinue();
    EXPECT_TRUE(offer->shopopen);
    EXPECT_TRUE(offer->IsOpened());
}

}  // namespace
